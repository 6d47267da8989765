#include "ui/frame/OutlookBar.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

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
    EXPECT_EQ(b.bar.activeHeader(), b.h1);
    EXPECT_TRUE(b.b1->isVisible());
    QTest::mouseClick(b.h2, Qt::LeftButton);
    EXPECT_EQ(b.bar.activeHeader(), b.h2);
    EXPECT_FALSE(b.b1->isVisible());
    QApplication::processEvents();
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
    EXPECT_EQ(headers.count(), 1);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(bar.count(), 0);

    // Below the last header's buttons: the bar's own background.
    QTest::mouseClick(b.h1, Qt::LeftButton);
    QTest::mouseClick(&b.bar, Qt::LeftButton, {}, QPoint(60, 300));
    EXPECT_EQ(bar.count(), 1);
    QTest::mouseClick(b.b1, Qt::LeftButton);
    EXPECT_EQ(bar.count(), 1);
}
