/*
 * Converts between colours and the settings' single integer, refusing integers outside 0..0xFFFFFF
 * when decoding.
 */
#include "core/base/StoredColor.h"

#include <algorithm>

namespace tarvel::storedcolor {

std::optional<Rgb> decode(int stored)
{
    if (stored < 0 || stored > kWhite)
        return std::nullopt;
    // For example, 0x0080FF gives red 255, green 128, blue 0.
    return Rgb{stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF};
}

Rgb decodeOr(int stored, int fallback)
{
    if (auto rgb = decode(stored))
        return *rgb;
    // A fallback that is no colour either gives black.
    return decode(fallback).value_or(Rgb{});
}

int encode(Rgb rgb)
{
    const auto byte = [](int v) { return std::clamp(v, 0, 255); };
    return byte(rgb.red) | byte(rgb.green) << 8 | byte(rgb.blue) << 16;
}

} // namespace tarvel::storedcolor
