#include "ui/base/Gauge.h"
#include "ui/base/ProgressWindow.h"

#include "core/base/TarvelError.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace tarvel;

TEST(Gauge, ProgressIsClampedAndShownAsPercent)
{
    Gauge g;
    g.setMaxValue(4);
    // The import's row gauge on a table of 4 rows: row + 1 for rows 1 to 4.
    std::vector<int> percents;
    for (int row = 1; row <= 4; ++row) {
        g.setProgress(row + 1);
        percents.push_back(g.percentDone());
    }
    EXPECT_EQ(percents, (std::vector<int>{50, 75, 100, 100}));
    g.setProgress(-5);
    EXPECT_EQ(g.progress(), 0);
    // An empty range is no busy bar: it shows 0 %.
    g.setMaxValue(0);
    g.setProgress(7);
    EXPECT_EQ(g.progress(), 0);
    EXPECT_EQ(g.percentDone(), 0);
    EXPECT_THROW(g.setMaxValue(-1), TarvelError);
    EXPECT_EQ(g.maxValue(), 0);
    // A smaller maximum pulls the progress down with it.
    g.setMaxValue(10);
    g.setProgress(9);
    g.setMaxValue(3);
    EXPECT_EQ(g.progress(), 3);
}

TEST(ProgressWindow, CancelOnlyWhereOfferedAndClosingIsCancelling)
{
    ProgressWindow w;
    auto *cancel = w.findChild<QPushButton *>("btnCancel");
    ASSERT_TRUE(cancel);
    w.begin(false);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(cancel->isVisible());
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.keepResponsive());
    w.end();
    EXPECT_FALSE(w.isVisible());

    w.begin(true);
    EXPECT_TRUE(cancel->isVisible());
    cancel->click();
    EXPECT_TRUE(w.keepResponsive());
    EXPECT_TRUE(w.isVisible());
    w.end();
    // A new run starts uncancelled.
    w.begin(true);
    EXPECT_FALSE(w.cancelled());
    w.close();
    EXPECT_TRUE(w.cancelled());
    w.end();
}
