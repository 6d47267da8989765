#pragma once

#include <QtGlobal>

#include <optional>

// Colours as Setup.ini stores them: one decimal integer with red in the low
// byte, then green, then blue (red + 256 * green + 65536 * blue).
namespace tarvel::colorref {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb &) const = default;
};

// The colour of a stored code; none for a code outside 0..0xFFFFFF (the
// negative codes name system colours, which have no fixed value).
inline std::optional<Rgb> toRgb(qint64 code)
{
    if (code < 0 || code > 0xFFFFFF)
        return std::nullopt;
    return Rgb{static_cast<int>(code & 0xFF), static_cast<int>((code >> 8) & 0xFF),
               static_cast<int>((code >> 16) & 0xFF)};
}

// The stored code of a colour; each part is taken modulo 256.
inline int fromRgb(const Rgb &rgb)
{
    return (rgb.red & 0xFF) | ((rgb.green & 0xFF) << 8) | ((rgb.blue & 0xFF) << 16);
}

} // namespace tarvel::colorref
