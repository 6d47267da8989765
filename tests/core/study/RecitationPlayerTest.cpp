/*
 * Tests how RecitationPlayer chooses the row shown at each timed step of a word table. PlayerRun
 * drives it as the pages do. play() starts a run, and each step() passes StepInputs (start slider,
 * quantity, passes, order, level filter, speed) and writes the returned start position back into
 * the slider, so the next step goes on from there. A parameterised suite checks whole sequences of
 * shown rows for each order, pass count, replay setting and level filter. Single tests cover
 * scripted random draws, next/previous/first, stopping at the end, and the arm and pause
 * handshake.
 */
#include "core/study/RecitationPlayer.h"
#include "core/words/WordTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

using namespace tarvel;
using namespace tarvel::study;

namespace {

// A book of `rows` words; levels holds the level cells that are not empty.
WordTable makeBook(int rows, const std::map<int, QString> &levels = {})
{
    WordTable t;
    for (int r = 1; r <= rows; ++r) {
        // Column 1 holds the word and column 4 the level. A row missing from levels gets an empty
        // level cell.
        t.setText(r, 1, QString("word%1").arg(r));
        auto it = levels.find(r);
        t.setText(r, 4, it == levels.end() ? QString() : it->second);
    }
    return t;
}

// Random numbers from a script; records the ranges asked for.
struct ScriptedRandom {
    std::deque<int> values;
    std::vector<std::pair<int, int>> asked;
    // Logs every range asked for, then returns the next scripted value clamped into that range, or
    // lo once the script is used up.
    int operator()(int lo, int hi)
    {
        asked.emplace_back(lo, hi);
        if (values.empty())
            return lo;
        const int v = values.front();
        values.pop_front();
        return std::clamp(v, lo, hi);
    }
};

// Drives the player as the pages do: the start slider (1..maxRow) carries the
// position from one step to the next.
struct PlayerRun {
    WordTable table;
    ScriptedRandom random;
    // The lambda captures this, so a copied or moved PlayerRun would still send draws to the
    // original object's script.
    RecitationPlayer player{[this](int lo, int hi) { return random(lo, hi); }};
    StepInputs in;

    PlayerRun(WordTable book, int start, int quantity) : table(std::move(book))
    {
        // The slider spans 1 to the row count, and the start is clamped into it before play.
        in.start = {start, 1, table.maxRow()};
        in.quantity = quantity;
        in.quantityMax = table.maxRow();
        in.start.position = in.start.clamp(start);
        EXPECT_TRUE(player.play(in.start.position, in.quantity));
    }

    StepResult step()
    {
        const StepResult r = player.step(in, table);
        // The player's reported start becomes the slider position for the next step, as the pages
        // do.
        in.start.position = r.startPosition;
        return r;
    }

    std::vector<int> shown(int steps)
    {
        std::vector<int> rows;
        for (int i = 0; i < steps; ++i)
            rows.push_back(step().shownRow);
        return rows;
    }
};

std::vector<int> range(int from, int to)
{
    std::vector<int> v;
    // Counts up or down, whichever way the bounds lie, with both ends included, so range(3, 1) is
    // 3, 2, 1.
    for (int r = from; from <= to ? r <= to : r >= to; r += from <= to ? 1 : -1)
        v.push_back(r);
    return v;
}

std::vector<int> concat(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> v;
    for (const auto &p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

struct SequenceCase {
    const char *name;
    int start;
    int quantity;
    int displayTimes;
    bool autoReplay;
    Order order;
    QString wordLevel;
    std::map<int, QString> levels;
    std::vector<int> expected;
    // Most cases leave the row count at its default of 25.
    int rows = 25;
};

// gtest then prints a failing case by its name rather than its bytes.
void PrintTo(const SequenceCase &c, std::ostream *os) { *os << c.name; }

class Sequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(Sequences, ShowRowsInPlanOrder)
{
    const SequenceCase &c = GetParam();
    PlayerRun run(makeBook(c.rows, c.levels), c.start, c.quantity);
    run.in.displayTimes = c.displayTimes;
    run.in.autoReplay = c.autoReplay;
    run.in.order = c.order;
    run.in.wordLevel = c.wordLevel;
    // Takes exactly as many steps as the case lists rows.
    EXPECT_EQ(run.shown(static_cast<int>(c.expected.size())), c.expected);
}

// Rows 2, 4 and 6 hold levels above the "0" filter, row 7 holds text that is not a number, row 8
// holds 0 padded with spaces, and row 9 holds 0.
const std::map<int, QString> kMixedLevels = {
    {2, "3"}, {4, "9"}, {6, "12"}, {7, "abc"}, {8, " 0 "}, {9, "0"}};

// Groups are quantity rows counted from row 1, so a start inside a group first finishes that
// group. With two passes, 1–10 is shown twice, then 11–20 twice, then 21–25, after which the last
// row repeats. A pass count of one, zero or below shows only each group's first row per step.
// Reverse order walks down to row 1 and stays there. Order::None stays on its start. A filter
// above nine still passes rows whose level text matches it, as well as level 9.
INSTANTIATE_TEST_SUITE_P(
    TwentyFiveRows, Sequences,
    ::testing::Values(
        SequenceCase{"TwoPasses", 1, 10, 2, false, Order::Default, "0", {},
                     concat({range(1, 10), range(1, 20), range(11, 25), {25, 25}})},
        SequenceCase{"OnePassStartsAGroupEachStep", 1, 10, 1, false, Order::Default, "0", {}, {1, 11, 21, 25, 25}},
        SequenceCase{"ZeroPasses", 1, 10, 0, false, Order::Default, "0", {}, {1, 11, 21, 25, 25}},
        SequenceCase{"NegativePasses", 1, 10, -3, false, Order::Default, "0", {}, {1, 11, 21, 25, 25}},
        SequenceCase{"ThreePasses", 1, 10, 3, false, Order::Default, "0", {},
                     concat({range(1, 10), range(1, 10), range(1, 20), range(11, 20), range(11, 25), {25}})},
        SequenceCase{"StartInsideTheFirstGroup", 5, 10, 2, false, Order::Default, "0", {},
                     concat({range(5, 10), range(1, 20), range(11, 25)})},
        SequenceCase{"AutoReplayNeverShowsItsEndRow", 3, 8, 1, true, Order::Default, "0", {},
                     concat({range(3, 7), range(3, 7), range(3, 7)})},
        SequenceCase{"AutoReplayEndBeforeStartNeverWraps", 10, 5, 1, true, Order::Default, "0", {},
                     concat({range(10, 25), {25, 25}})},
        SequenceCase{"ReverseOrder", 25, 10, 2, false, Order::Reverse, "0", {}, concat({range(25, 1), {1, 1}})},
        SequenceCase{"NoOrderStays", 4, 10, 2, false, Order::None, "0", {}, {4, 4, 4}},
        // Levels 3, 9 and 12 are skipped; a level that is not a number counts
        // as empty.
        SequenceCase{"LevelFilterZero", 1, 10, 2, false, Order::Default, "0", kMixedLevels,
                     {1, 3, 5, 7, 8, 9, 10, 1, 3, 5}},
        SequenceCase{"LevelFilterAboveNineMatchesItsTextAndNine", 1, 25, 2, false, Order::Default, "12",
                     {{1, "5"}, {2, "12"}, {3, "9"}, {4, "3"}}, {2, 3, 5, 6}},
        SequenceCase{"FilterThatIsNotANumberActsAsLevelZero", 1, 25, 2, false, Order::Default, "high",
                     {{1, "5"}, {2, "0"}, {3, "high"}, {4, "3"}}, {2, 3, 5, 6}},
        SequenceCase{"ReverseOrderSkipsDownwards", 5, 25, 2, false, Order::Reverse, "0",
                     {{4, "1"}, {3, "1"}}, {5, 2, 1, 1}},
        // Every word of the first group is marked: its one pass shows the
        // row after it, then the player moves on instead of showing row 11
        // for ever.
        SequenceCase{"GroupWithoutPassingRowsMovesOn", 1, 10, 2, false, Order::Default, "0",
                     {{1, "1"}, {2, "1"}, {3, "1"}, {4, "1"}, {5, "1"}, {6, "1"}, {7, "1"}, {8, "1"},
                      {9, "1"}, {10, "1"}},
                     concat({{11}, range(11, 20), range(11, 13)})},
        // The group's last row is skipped: each pass still starts at the
        // group's first row and shows the row after the group instead.
        SequenceCase{"SkippedLastRowStillEndsEachPass", 1, 10, 3, false, Order::Default, "0",
                     {{10, "1"}},
                     concat({range(1, 9), {11}, range(1, 9), {11}, range(1, 9), range(11, 20), {20}}), 20},
        // Rows before the group's last one are skipped and the last one is
        // shown: that is one pass, not the start of another.
        SequenceCase{"SkipOntoTheLastRowEndsThePass", 1, 10, 3, false, Order::Default, "0",
                     {{8, "1"}, {9, "1"}},
                     concat({range(1, 7), {10}, range(1, 7), {10}, range(1, 7), range(10, 20)})}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(RecitationPlayer, NextAndPreviousStartFromTheRowAfterTheShownOne)
{
    for (const bool forward : {true, false}) {
        PlayerRun run(makeBook(25), 5, 10);
        run.in.displayTimes = 2;
        ASSERT_EQ(run.step().shownRow, 5);
        // After row 5 is shown, the base is row 6, so next gives 7 and previous gives 5.
        EXPECT_EQ(forward ? run.player.next() : run.player.previous(), forward ? 7 : 5);
        // The groups are untouched: first goes back to the group's start.
        EXPECT_EQ(run.player.first(), 5);
        // Neither call starts a new pass: passCount stays at 1.
        EXPECT_EQ(run.player.state().passCount, 1u);
    }
}

TEST(RecitationPlayer, NextIsNotBoundedByTheTable)
{
    PlayerRun run(makeBook(3), 3, 10);
    run.in.displayTimes = 100;
    // In a 3-row book, next after row 3 goes on to 5 and then 6, past the last row.
    EXPECT_EQ(run.step().shownRow, 3);
    EXPECT_EQ(run.player.next(), 5);
    EXPECT_EQ(run.player.next(), 6);
}

TEST(RecitationPlayer, RandomOrderDrawsFromOneToTheQuantityMaximum)
{
    PlayerRun run(makeBook(25), 1, 25);
    run.in.order = Order::Random;
    run.in.displayTimes = 100;
    run.in.quantityMax = 20;
    run.random.values = {7, 3, 20, 12};
    // The first step shows the start row itself. Only the later steps take the scripted draws, in
    // order.
    const StepResult first = run.step();
    EXPECT_EQ(first.shownRow, 1);
    EXPECT_TRUE(first.advanced);
    EXPECT_EQ(run.shown(3), (std::vector<int>{7, 3, 20}));
    // Every draw asks for 1 to quantityMax (20), not the table's 25 rows.
    for (const auto &[lo, hi] : run.random.asked) {
        EXPECT_EQ(lo, 1);
        EXPECT_EQ(hi, 20);
    }
}

TEST(RecitationPlayer, RandomOrderRedrawsSkippedRowsAndFallsBackToAPassingRow)
{
    std::map<int, QString> levels;
    for (int r = 1; r <= 25; ++r)
        levels[r] = r == 17 ? "0" : "5";
    PlayerRun run(makeBook(25, levels), 1, 10);
    run.in.order = Order::Random;
    // Every draw lands on row 2; the bounded search then picks among the
    // passing rows (only row 17) with one more draw.
    run.random.values = std::deque<int>(1000, 2);
    run.random.values.push_front(4);
    const StepResult r = run.step();
    // The draws keep landing on a skipped row. The player stops redrawing after a bounded number
    // of draws, well under 200, and falls back to choosing among the passing rows, here row 17
    // alone.
    EXPECT_EQ(r.shownRow, 17);
    EXPECT_LT(run.random.asked.size(), 200u);
}

TEST(RecitationPlayer, NoPassingRowShowsNothingAndEnds)
{
    std::map<int, QString> levels;
    for (int r = 1; r <= 25; ++r)
        levels[r] = "5";
    // Every order is checked.
    for (const Order order : {Order::Default, Order::Reverse, Order::Random, Order::None}) {
        PlayerRun run(makeBook(25, levels), 10, 10);
        run.in.order = order;
        const StepResult r = run.step();
        // With no passing row, the step shows row 0 and leaves the slider inside 1–25.
        EXPECT_EQ(r.shownRow, 0) << static_cast<int>(order);
        EXPECT_GE(r.startPosition, 1);
        EXPECT_LE(r.startPosition, 25);
    }
}

TEST(RecitationPlayer, DefaultOrderStopsAtTheLastRow)
{
    // Rows 24 and 25 are filtered out.
    PlayerRun run(makeBook(25, {{24, "5"}, {25, "5"}}), 23, 10);
    run.in.displayTimes = 100;
    EXPECT_EQ(run.step().shownRow, 23);
    const StepResult r = run.step();
    // After row 23, no later row passes, so the step shows nothing and leaves the start on the
    // last row.
    EXPECT_EQ(r.shownRow, 0);
    EXPECT_EQ(r.startPosition, 25);
}

TEST(RecitationPlayer, StepReportsTheFilterLevelAndTheSpeed)
{
    PlayerRun run(makeBook(25), 1, 10);
    run.in.wordLevel = "12";
    run.in.speed = 1500;
    const StepResult r = run.step();
    // The filter "12" is reported as level 9.
    EXPECT_EQ(r.filterLevel, 9);
    // The speed is passed through unchanged as the next step's interval.
    EXPECT_EQ(r.nextInterval, 1500);
    EXPECT_EQ(run.player.interval(), 1500);
}

TEST(RecitationPlayer, PlayIsRefusedForAQuantityOfZero)
{
    RecitationPlayer player([](int lo, int) { return lo; });
    // A quantity of 0 is refused and leaves the player stopped.
    EXPECT_FALSE(player.play(1, 0));
    EXPECT_FALSE(player.running());
    EXPECT_TRUE(player.play(25, 10));
    // Row 25 with groups of ten lands in group index 3 on its first pass.
    EXPECT_EQ(player.state().groupIndex, 3);
    EXPECT_EQ(player.state().passCount, 1u);
}

TEST(RecitationPlayer, RunSwitchArmsOneStepAtATime)
{
    PlayerRun run(makeBook(25), 1, 10);
    // Before any step, the interval is 1.
    EXPECT_EQ(run.player.interval(), 1);
    EXPECT_TRUE(run.player.armNextStep());
    EXPECT_FALSE(run.player.armNextStep()); // an armed step is not restarted
    run.step();
    // Running a step uses up the arm, so the next one can be armed again.
    EXPECT_FALSE(run.player.armed());
    EXPECT_TRUE(run.player.armNextStep());
}

TEST(RecitationPlayer, PauseWhileArmedLetsTheArmedStepRunOnce)
{
    PlayerRun run(makeBook(25), 1, 10);
    run.in.displayTimes = 2;
    ASSERT_TRUE(run.player.armNextStep());
    EXPECT_EQ(run.step().shownRow, 1);
    ASSERT_TRUE(run.player.armNextStep());
    run.player.pause();
    ASSERT_TRUE(run.player.armed());
    // The step armed before the pause still runs, and it shows the next row of the pass.
    EXPECT_EQ(run.step().shownRow, 2);
    // After that step, arming is refused until play is called again.
    EXPECT_FALSE(run.player.armNextStep());
    EXPECT_FALSE(run.player.armed());
    // A later play resumes where the start slider stands.
    ASSERT_TRUE(run.player.play(run.in.start.position, 10));
    EXPECT_TRUE(run.player.armNextStep());
    EXPECT_EQ(run.step().shownRow, 3);
}

} // namespace

namespace {

// A book whose rows all have level 5 but the given ones, which have level 0.
WordTable bookPassing(int rows, std::initializer_list<int> passing)
{
    // Sets every row to level 5 first, then sets the listed rows to level 0, which the default "0"
    // filter lets through.
    std::map<int, QString> levels;
    for (int r = 1; r <= rows; ++r)
        levels[r] = "5";
    for (const int r : passing)
        levels[r] = "0";
    return makeBook(rows, levels);
}

} // namespace

TEST(RecitationPlayer, RandomOrderDrawsAmongThePassingRows)
{
    // Rows 3, 8 and 17 are the only passing rows.
    PlayerRun run(bookPassing(25, {3, 8, 17}), 1, 10);
    run.in.order = Order::Random;
    run.in.displayTimes = 100;
    // Draws alternate: an index among the passing rows, then the order's own
    // draw for the next step (row 1 again, which does not pass).
    run.random.values = {2, 1, 1, 1, 0, 1};
    // The indexes 2, 1 and 0 into the passing list {3, 8, 17} pick 17, 8 and 3. Each pick is
    // followed by the order's own draw over 1–25.
    EXPECT_EQ(run.shown(3), (std::vector<int>{17, 8, 3}));
    EXPECT_EQ(run.random.asked,
              (std::vector<std::pair<int, int>>{{0, 2}, {1, 25}, {0, 2}, {1, 25}, {0, 2}, {1, 25}}));
}

TEST(RecitationPlayer, RandomOrderWithoutPassingRowsDrawsOnce)
{
    // A 5000-row book with no passing rows.
    PlayerRun run(bookPassing(5000, {}), 1, 10);
    run.in.order = Order::Random;
    const StepResult r = run.step();
    EXPECT_EQ(r.shownRow, 0);
    EXPECT_TRUE(r.advanced);
    // With no passing row, the step makes a single draw, shows row 0 and still counts as advanced.
    EXPECT_EQ(run.random.asked.size(), 1u);
}

TEST(RecitationPlayer, EditedLevelsReachTheNextStep)
{
    // Default, Reverse and Random order are each checked on a fresh run.
    for (const Order order : {Order::Default, Order::Reverse, Order::Random}) {
        PlayerRun run(bookPassing(25, {20}), 1, 25);
        run.in.displayTimes = 100;
        // The first step always uses random order so that the player builds its list of passing
        // rows from the table.
        run.in.order = Order::Random;
        ASSERT_EQ(run.step().shownRow, 20); // the player has learnt which rows pass
        // Row 20 stops passing and row 12 starts passing, through edits made straight to the
        // table.
        run.table.setText(20, 4, "5");
        run.table.setText(12, 4, "");
        run.in.order = order;
        // Reverse starts above row 12 and the other orders below it, so row 12 is the next passing
        // row in each direction.
        run.in.start.position = order == Order::Reverse ? 15 : 10;
        run.random.values = {0};
        // Seeing row 12 shows that the next step reads the edited levels instead of the rows
        // learnt before.
        EXPECT_EQ(run.step().shownRow, 12) << static_cast<int>(order);
    }
}
