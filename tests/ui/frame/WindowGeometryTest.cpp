/*
 * Tests how window geometry is kept inside the screen and kept steady. geometry::fitToArea first
 * clamps a stored size and then a position into an area, taking 64-bit input so out-of-range
 * values can be passed. The FrameFixture tests write a Position section through setup(), start the
 * frame, and check the placed window, the display page's split, and a full-screen round trip. They
 * also check what saveSettings writes back.
 */
#include "core/study/StudySession.h"
#include "ui/app/FrameFixture.h"
#include "ui/support/Child.h"
#include "ui/study/DisplayPage.h"
#include "ui/frame/WindowGeometry.h"
#include "ui/frame/WindowModes.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

using namespace tarvel;
using tarvel::test::FrameFixture;

TEST(WindowGeometry, FitsSizeThenPositionIntoTheArea)
{
    // The area starts 30 pixels down, so fitted rectangles never begin above y 30.
    const QRect area(0, 30, 1000, 700);
    struct Case {
        // Taken as 64-bit values so lefts beyond the int range, such as 3 billion, can be passed.
        qint64 left, top, width, height;
        QRect fitted;
    };
    // Size is fitted first, then position. At 900,600 with 400x300, left becomes 1000 - 400 = 600
    // and top becomes 30 + 700 - 300 = 430. A zero or negative size becomes 1x1, and a left of 3
    // billion clamps to 1000 - 500 = 500.
    const Case cases[] = {
        {100, 100, 400, 300, {100, 100, 400, 300}},         // fits: unchanged
        {200, 0, 99999999, 99999999, {0, 30, 1000, 700}},   // too big: the whole area
        {-5000, 100, 400, 300, {0, 100, 400, 300}},         // off the left edge
        {900, 600, 400, 300, {600, 430, 400, 300}},         // past the bottom right
        {50, 50, 0, -20, {50, 50, 1, 1}},                   // no size
        {INT_MAX, INT_MIN, INT_MAX, INT_MAX, {0, 30, 1000, 700}},
        {3'000'000'000LL, 100, 500, 100, {500, 100, 500, 100}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(geometry::fitToArea(c.left, c.top, c.width, c.height, area), c.fitted)
            << c.left << "," << c.top << " " << c.width << "x" << c.height;
}

// A size that does not fit the screen was applied as stored: a window of
// 16777215 pixels square whose every repaint and every web page drawn in it
// allocate beyond any memory.
TEST_F(FrameFixture, StoredGeometryIsBroughtOntoTheScreen)
{
    // The primary screen's available area, the same one the start places the window into.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char *ini;
        bool whole; // expects the whole available area
    };
    const Case cases[] = {
        {"[Position]\r\nHeight=99999999\r\nWidth=99999999\r\n", true},
        {"[Position]\r\nHeight=99999999\r\nWidth=99999999\r\nLeft=-99999999\r\nTop=99999999\r\n", true},
        {"[Position]\r\nHeight=300\r\nWidth=500\r\nLeft=-5000\r\nTop=-5000\r\n", false},
    };
    for (const Case &c : cases) {
        setup(c.ini);
        auto win = start();
        SCOPED_TRACE(c.ini);
        // Built from pos() and size() to compare against the available area.
        const QRect placed(win->pos(), win->size());
        EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                           << placed.height();
        if (c.whole)
            EXPECT_EQ(win->size(), area.size());
        else
            EXPECT_EQ(win->size(), QSize(500, 300));
        // The modes keep the fitted size as the normal size, not the stored one, so leaving
        // another mode returns to a size that fits.
        EXPECT_EQ(win->modes().state().normalWidth, win->width());
        EXPECT_EQ(win->modes().state().normalHeight, win->height());
    }
}

TEST_F(FrameFixture, DisplaySplitMovesSpaceInsideThePageOnly)
{
    setup("[Position]\r\nHeight=500\r\nWidth=700\r\nLeft=10\r\nTop=10\r\n");
    auto win = start();
    win->show();
    // Opens the second header's page, the display page (TabSheet2).
    win->navigator().openHeader(2);
    QApplication::processEvents();
    const QSize size = win->size();
    const QSize minimum = win->minimumSizeHint();
    DisplayPage *page = test::child<DisplayPage>(*win, "TabSheet2");
    const int pageHeight = page->height();

    // Repeated five times to show the split does not drift.
    for (int i = 0; i < 5; ++i) {
        QMouseEvent overScreen(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                               Qt::NoModifier);
        QApplication::sendEvent(test::child<QFrame>(*page, "DisplayScreen"), &overScreen);
        QApplication::processEvents();
        // With the mouse over the screen, the screen takes the page height minus 16 pixels. Over
        // the control it takes pageHeight / 7 * 6, with integer division first: a 420-pixel page
        // gives 404, then 360.
        EXPECT_EQ(test::child<QFrame>(*page, "DisplayScreen")->height(), pageHeight - 16);
        QMouseEvent overControl(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton,
                                Qt::NoModifier);
        QApplication::sendEvent(test::child<QWidget>(*page, "DisplayControl"), &overControl);
        QApplication::processEvents();
        EXPECT_EQ(test::child<QFrame>(*page, "DisplayScreen")->height(), pageHeight / 7 * 6);
    }
    // Moving the split changes neither the window's size, its minimum size hint, nor the page's
    // height.
    EXPECT_EQ(win->size(), size);
    EXPECT_EQ(win->minimumSizeHint(), minimum);
    EXPECT_EQ(page->height(), pageHeight);

    // Saved as it stands: the next start gets the same window.
    win.app().saveSettings();
    // The saved height and width are the window's, so the next start gets the same window.
    EXPECT_EQ(ctx->setupIni().readInteger("Position", "Height", 0), size.height());
    EXPECT_EQ(ctx->setupIni().readInteger("Position", "Width", 0), size.width());
}

TEST_F(FrameFixture, LeavingFullScreenRestoresTheExactGeometry)
{
    setup("[Position]\r\nHeight=420\r\nWidth=640\r\nLeft=30\r\nTop=40\r\n");
    auto win = start();
    win->show();
    win->navigator().openHeader(2);
    QApplication::processEvents();
    const QRect before = win->geometry();
    // Three rounds, each of which must return exactly to the starting geometry.
    for (int round = 0; round < 3; ++round) {
        win.app().session().toggleFullScreen();
        QApplication::processEvents();
        ASSERT_TRUE(win->isFullScreen());
        // The split follows the mouse in full screen too.
        QMouseEvent over(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(test::child<QFrame>(*win, "DisplayScreen"), &over);
        QApplication::processEvents();
        // Saved while full screen: the window as it comes back.
        win.app().saveSettings();
        EXPECT_EQ(ctx->setupIni().readInteger("Position", "Width", 0), before.width());
        EXPECT_EQ(ctx->setupIni().readInteger("Position", "Height", 0), before.height());
        EXPECT_EQ(ctx->setupIni().readInteger("Position", "Left", 0), 30);
        EXPECT_EQ(ctx->setupIni().readInteger("Position", "Top", 0), 40);
        win.app().session().toggleFullScreen();
        QApplication::processEvents();
        EXPECT_FALSE(win->isFullScreen());
        EXPECT_EQ(win->geometry(), before) << "round " << round;
    }
}
