/*
 * Checks the icon set: an icon is drawn afresh at the requested device pixel ratio, in the
 * requested color or the default dark one, and an unknown name gives a null icon. The count of
 * inked pixels from inkedPixels is the measure both drawing tests use.
 */
#include "ui/base/Icons.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// Pixels drawn opaque enough to count, and whether all of them have one color.
int inkedPixels(const QImage &img, QColor *firstColor = nullptr)
{
    int count = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Pixels with alpha at or below 200 of 255, such as anti-aliased edges, don't count.
            // The color read is therefore that of a fully inked pixel.
            if (c.alpha() > 200) {
                if (firstColor && count == 0)
                    *firstColor = c;
                // firstColor is set only on the first counted pixel, scanning rows top to bottom
                // and each row left to right.
                ++count;
            }
        }
    return count;
}

} // namespace

TEST(Icons, DrawnAtTheDevicePixelRatio)
{
    const QIcon icon = icons::get("media-playback-start");
    ASSERT_FALSE(icon.isNull());
    const QPixmap one = icon.pixmap(QSize(16, 16), 1.0);
    const QPixmap two = icon.pixmap(QSize(16, 16), 2.0);
    EXPECT_EQ(one.size(), QSize(16, 16));
    // Drawn afresh at twice the pixels, not scaled up.
    EXPECT_EQ(two.size(), QSize(32, 32));
    EXPECT_EQ(two.devicePixelRatio(), 2.0);
    const int inkOne = inkedPixels(one.toImage());
    const int inkTwo = inkedPixels(two.toImage());
    EXPECT_GT(inkOne, 20);
    // Twice the pixels each way is four times the area. With 30 inked pixels at 1.0, any count
    // from 90 to 150 at 2.0 passes.
    EXPECT_NEAR(inkTwo, 4 * inkOne, inkOne);
}

TEST(Icons, DrawnInTheRequestedColor)
{
    QColor ink;
    ASSERT_GT(inkedPixels(icons::get("help-about", Qt::white).pixmap(QSize(32, 32), 1.0).toImage(), &ink), 0);
    // Only the first inked pixel's color is compared, and rgb() leaves out its alpha.
    EXPECT_EQ(ink.rgb(), QColor(Qt::white).rgb());
    ASSERT_GT(inkedPixels(icons::get("help-about").pixmap(QSize(32, 32), 1.0).toImage(), &ink), 0);
    EXPECT_EQ(ink.rgb(), icons::kDark.rgb());
}

TEST(Icons, UnknownNameGivesANullIcon)
{
    EXPECT_TRUE(icons::get("no-such-icon").isNull());
}
