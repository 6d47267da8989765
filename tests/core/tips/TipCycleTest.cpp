/*
 * Tests how TipCycle steps through its tips and how it loads them from tips.txt. first gives the
 * index to show on opening, if there is one. next gives a new index, or nullopt when the tip in
 * view should stay. The shown helper replays a dialog: it keeps the previous tip in view whenever
 * next gives nothing.
 */
#include "core/tips/TipCycle.h"

#include "core/base/AppContext.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace tarvel;

namespace {

// The tips in view after opening and after each Next (-1: none yet).
std::vector<int> shown(TipCycle cycle, int clicks)
{
    std::vector<int> out;
    int inView = cycle.first().value_or(-1);
    out.push_back(inView);
    for (int i = 0; i < clicks; ++i) {
        if (const std::optional<int> n = cycle.next())
            inView = *n;
        out.push_back(inView);
    }
    return out;
}

} // namespace

TEST(TipCycle, NextStaysOnTheLastTipOnceThenStartsAgain)
{
    // With three tips, the fourth Next keeps tip 2 (next gives nothing) and then wraps to 0 and 1.
    // With one tip, the view stays on 0. With no tips, nothing is ever in view.
    EXPECT_EQ(shown(TipCycle({"a", "b", "c"}), 5), (std::vector<int>{0, 1, 2, 2, 0, 1}));
    EXPECT_EQ(shown(TipCycle({"only"}), 4), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(shown(TipCycle(), 3), (std::vector<int>{-1, -1, -1, -1}));
}

TEST(TipCycle, OneTipIsShownAgainOnEverySecondClick)
{
    TipCycle cycle({"only"});
    ASSERT_EQ(cycle.first(), 0);
    EXPECT_EQ(cycle.next(), std::nullopt);
    EXPECT_EQ(cycle.next(), 0);
    EXPECT_EQ(cycle.next(), std::nullopt);
}

TEST(TipCycle, LoadsTipsTxtLinesInItsCodePage)
{
    test::TempDir dir;
    AppContext ctx(dir.path());
    // With no tips.txt file, the load gives zero tips.
    EXPECT_EQ(TipCycle::load(ctx).count(), 0);
    // CRLF lines are split, and the empty middle line is kept as an empty tip, so three tips are
    // expected.
    dir.write("tips.txt", "\xC4\xE3\xBA\xC3\r\n\r\nthird\r\n");
    const TipCycle tips = TipCycle::load(ctx);
    ASSERT_EQ(tips.count(), 3);
    EXPECT_EQ(tips.tip(0), QStringLiteral(u"你好"));
    EXPECT_EQ(tips.tip(1), "");
}
