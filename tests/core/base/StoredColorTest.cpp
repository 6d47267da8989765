/*
 * Checks conversion between a stored colour integer and Rgb: red is the lowest byte, green the
 * next and blue the third. For example 65280, which is 255 << 8, decodes to {0, 255, 0}. Integers
 * outside 0 to 16777215 decode to nothing, and decodeOr then decodes its fallback instead.
 */
#include "core/base/StoredColor.h"

#include <gtest/gtest.h>

using namespace tarvel;
using storedcolor::Rgb;

namespace {

struct ColorCase {
    int stored;
    Rgb rgb;
};

// Red is the low byte: the shipped mini colour 14746231 is a violet, not a blue.
constexpr ColorCase kCases[] = {
    {0, {0, 0, 0}},
    {16777215, {255, 255, 255}},
    {14746231, {119, 2, 225}},
    {255, {255, 0, 0}},
    {65280, {0, 255, 0}},
    {16711680, {0, 0, 255}},
    {8388608, {0, 0, 128}},
    {153, {153, 0, 0}},
    {3368448, {0, 102, 51}},
    {15199215, {239, 235, 231}},
};

} // namespace

TEST(StoredColor, DecodesAndEncodesBothWays)
{
    // Every case is checked in both directions, so decode and encode stay inverses of each other
    // over these values.
    for (const ColorCase &c : kCases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(storedcolor::decode(c.stored), c.rgb);
        EXPECT_EQ(storedcolor::encode(c.rgb), c.stored);
    }
}

TEST(StoredColor, ValuesThatAreNoColourFallBack)
{
    // -1 and -16777215 lie below zero, while 16777216 and 0x7FFFFFFF lie above 16777215, so none
    // of them can be a three-byte colour.
    for (int stored : {-1, -16777215, 16777216, 0x7FFFFFFF}) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(storedcolor::decode(stored), std::nullopt);
        EXPECT_EQ(storedcolor::decodeOr(stored, 14746231), (Rgb{119, 2, 225}));
    }
    // A stored value that is a colour wins over the fallback.
    EXPECT_EQ(storedcolor::decodeOr(153, 0), (Rgb{153, 0, 0}));
}

TEST(StoredColor, ComponentsOutsideAByteAreClamped)
{
    // Each component is clamped on its own: 300 becomes 255 as red, -5 becomes 0 as green, and 256
    // becomes 255 as blue, which gives 255 | 255 << 16.
    EXPECT_EQ(storedcolor::encode({300, -5, 256}), 255 | 255 << 16);
}
