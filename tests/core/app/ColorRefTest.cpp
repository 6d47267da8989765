/*
 * Checks that colour codes convert to red, green, blue triples and back, and that codes outside
 * the colour range give no colour.
 */
#include "core/app/ColorRef.h"

#include <gtest/gtest.h>

using namespace tarvel;

TEST(ColorRef, RedIsTheLowByte)
{
    struct Case {
        qint64 code;
        colorref::Rgb rgb;
    };
    // 14746231 is 225·65536 + 2·256 + 119, so red 119 is the low byte and blue 225 the high one.
    const Case cases[] = {
        {14746231, {119, 2, 225}},
        {16777215, {255, 255, 255}},
        {0, {0, 0, 0}},
        {0xFF, {255, 0, 0}},
        {0xFF0000, {0, 0, 255}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(colorref::toRgb(c.code), c.rgb) << c.code;
        EXPECT_EQ(colorref::fromRgb(c.rgb), c.code) << c.code;
    }
}

TEST(ColorRef, CodesOutsideTheColourRangeHaveNoColour)
{
    for (qint64 code : {qint64(-1), qint64(-2147483643), qint64(0x1000000), qint64(0x7FFFFFFF)})
        EXPECT_FALSE(colorref::toRgb(code).has_value()) << code;
}
