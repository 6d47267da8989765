#pragma once

#include <optional>

// Colours as the settings store them: one integer, red in the low byte,
// then green, then blue (red + 256 * green + 65536 * blue), the reverse
// byte order of QRgb.
namespace tarvel::storedcolor {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

inline constexpr int kWhite = 0xFFFFFF;

// The colour of a stored integer; none for a value that is no colour
// (negative, or above white).
std::optional<Rgb> decode(int stored);
// The colour of a stored integer, or of fallback when stored is no colour.
Rgb decodeOr(int stored, int fallback);
// The stored integer of a colour; components are clamped to 0..255.
int encode(Rgb rgb);

} // namespace tarvel::storedcolor
