/*
 * Tests OutlookBar, the stacked-header bar in which one header is open and shows its buttons. The
 * Bar fixture adds three headers with one button under the first, sizes the bar to 120 by 400 and
 * shows it so that visibility and geometry checks mean something. The checks cover which header is
 * open, where closed headers sit, the click signals, the marks the open header carries, and
 * drawing a closed section ahead of time.
 */
#include "ui/frame/OutlookBar.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// h1 owns button b1 while h2 and h3 have none, so b1's visibility shows whether h1 is open.
struct Bar {
    OutlookBar bar;
    OutlookHeader *h1, *h2, *h3;
    QToolButton *b1;

    Bar()
    {
        h1 = bar.addHeader("h1", "One");
        b1 = bar.addButton(h1, "b1", "Button", QIcon());
        h2 = bar.addHeader("h2", "Two");
        h3 = bar.addHeader("h3", "Three");
        bar.resize(120, 400);
        bar.show();
    }
};

} // namespace

TEST(OutlookBar, ActiveHeaderOpensAndTheHeadersAfterItSitAtTheBottom)
{
    Bar b;
    // The first header added starts out as the open one.
    EXPECT_EQ(b.bar.activeHeader(), b.h1);
    EXPECT_TRUE(b.b1->isVisible());
    QTest::mouseClick(b.h2, Qt::LeftButton);
    EXPECT_EQ(b.bar.activeHeader(), b.h2);
    EXPECT_FALSE(b.b1->isVisible());
    QApplication::processEvents();
    // QRect::bottom() is inclusive, so in the 400-pixel bar the last header ends at y 399. Headers
    // after the open one stack at the bottom, and those up to it stack from the top: h2 follows h1
    // at one header height.
    EXPECT_EQ(b.h3->geometry().bottom(), b.bar.height() - 1);
    EXPECT_EQ(b.h2->geometry().top(), OutlookBar::kHeaderHeight);
}

TEST(OutlookBar, ClicksOnHeadersButtonsAndTheBarItself)
{
    Bar b;
    QSignalSpy headers(&b.bar, &OutlookBar::headerClicked);
    QSignalSpy doubles(&b.bar, &OutlookBar::headerDoubleClicked);
    QSignalSpy bar(&b.bar, &OutlookBar::barClicked);

    QTest::mouseClick(b.h3, Qt::LeftButton);
    QTest::mouseDClick(b.h3, Qt::LeftButton);
    // A click followed by a double click yields one headerClicked and one headerDoubleClicked, so
    // the double click adds no further headerClicked and neither reaches barClicked.
    EXPECT_EQ(headers.count(), 1);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(bar.count(), 0);

    // Below the last header's buttons: the bar's own background.
    QTest::mouseClick(b.h1, Qt::LeftButton);
    // With h1 open, this point lies below its only button, on the bar's own background, which
    // emits barClicked.
    QTest::mouseClick(&b.bar, Qt::LeftButton, {}, QPoint(60, 300));
    EXPECT_EQ(bar.count(), 1);
    QTest::mouseClick(b.b1, Qt::LeftButton);
    // A click on a button inside the open section does not count as a click on the bar.
    EXPECT_EQ(bar.count(), 1);
}

TEST(OutlookBar, OnlyTheOpenHeaderLooksOpenHoweverItWasOpened)
{
    Bar b;
    struct Step {
        // A pointer to member lets each step name a header of the Bar built in this test.
        OutlookHeader *Bar::*open;
        bool gradient;
    };
    // The steps reopen the same header with and without the gradient and switch between headers,
    // so stale marks from an earlier step would show.
    const Step steps[] = {{&Bar::h2, false}, {&Bar::h2, true}, {&Bar::h3, false}, {&Bar::h1, false},
                          {&Bar::h1, true},  {&Bar::h3, false}};
    for (const Step &step : steps) {
        OutlookHeader *open = b.*step.open;
        b.bar.setActiveHeader(open);
        if (step.gradient)
            b.bar.setActiveHeaderGradient();
        for (OutlookHeader *h : b.bar.headers()) {
            const bool isOpen = h == open;
            SCOPED_TRACE(open->objectName().toStdString() + " / " + h->objectName().toStdString());
            EXPECT_EQ(h->property("active").toBool(), isOpen);
            // The gradient mark goes only to the open header, and only while the bar reports the
            // gradient as on.
            EXPECT_EQ(h->property("gradient").toBool(), isOpen && b.bar.activeHeaderGradient());
            EXPECT_EQ(h->font().bold(), isOpen);
        }
    }
}

TEST(OutlookBar, AClosedSectionDrawnAheadStaysClosedAndOpensAsUsual)
{
    Bar b;
    QToolButton *b2 = b.bar.addButton(b.h2, "b2", "Second", QIcon());
    QApplication::processEvents();
    QWidget *openPage = b.b1->parentWidget();
    QWidget *closedPage = b2->parentWidget();

    // Lays out h2's closed section without showing it or changing which header is open.
    b.bar.prerenderSection(b.h2);
    EXPECT_FALSE(closedPage->isVisible());
    EXPECT_FALSE(b2->isVisible());
    EXPECT_EQ(b.bar.activeHeader(), b.h1);
    // Laid out as an open section would be.
    EXPECT_EQ(closedPage->width(), openPage->width());
    EXPECT_TRUE(closedPage->rect().contains(b2->geometry()));
    EXPECT_GE(b2->height(), 60);
    // The open section is not drawn again nor changed.
    const QRect openGeometry = openPage->geometry();
    // Asking for the open section leaves it visible and its geometry unchanged.
    b.bar.prerenderSection(b.h1);
    EXPECT_TRUE(openPage->isVisible());
    EXPECT_EQ(openPage->geometry(), openGeometry);

    QTest::mouseClick(b.h2, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(b2->isVisible());
    EXPECT_FALSE(b.b1->isVisible());
    EXPECT_TRUE(closedPage->geometry().intersects(b.bar.rect()));
    // Once h2 is open, its section starts below the two headers above it, at 2 * kHeaderHeight.
    EXPECT_EQ(closedPage->geometry().top(), 2 * OutlookBar::kHeaderHeight);
}
