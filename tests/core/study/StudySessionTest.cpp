/*
 * Checks how StudySession keeps its plan inside the bounds, when it signals, and how its player
 * ticks, steps, obeys commands and reacts to book edits. Each test builds a Fixture holding a
 * table, a session and a Seen recorder. Seen counts or collects what the session reports: plan and
 * bounds changes, running states, rows asked for, shown words, levels, orders, refusals and steps
 * that found nothing. Most tests clear Seen after setup, so only the signals from the action under
 * test are counted.
 */
#include "core/study/StudySessionFixture.h"

#include <gtest/gtest.h>

using namespace tarvel;
using namespace tarvel::study;
using namespace tarvel::study::sessiontest;

namespace {


// --- The plan and its bounds ----------------------------------------------

TEST(StudySessionPlan, StoredNumbersAboveTheSetupRangesStand)
{
    WordTable table;
    StudySession s(table, firstDraw);
    // Default ranges are set before Seen is attached, so any signals they cause are not counted.
    s.setRanges(PlanRanges{}); // start 1..1, quantity 1..50, speed 500..1800000
    Seen seen(s);
    // The stored start of 120 and quantity of 80 are above the Setup maxima. loadPlan raises those
    // maxima to the stored numbers instead of cutting the plan. The speed of 200 is raised to the
    // 500 minimum. The whole load produces exactly one bounds signal and one plan signal.
    StudyPlan stored = Fixture::planOf(120, 80);
    stored.speed = 200; // below Setup's minimum: kept within the bounds
    s.loadPlan(stored);
    EXPECT_EQ(s.plan().from01, 120);
    EXPECT_EQ(s.plan().end01, 80);
    EXPECT_EQ(s.plan().speed, 500);
    EXPECT_EQ(s.bounds().start.maximum, 120);
    EXPECT_EQ(s.bounds().quantity.maximum, 80);
    EXPECT_EQ(seen.bounds, 1);
    EXPECT_EQ(seen.plan, 1);

    // "Review all" stored with a smaller number takes the whole quantity.
    StudyPlan all = Fixture::planOf(1, 30);
    all.allScope = true;
    // Raising the book to 200 rows lifts the quantity maximum. A "review all" plan then takes that
    // maximum as its end01 and ignores the stored 30.
    s.setBookRows(200);
    s.loadPlan(all);
    EXPECT_EQ(s.plan().end01, s.bounds().quantity.maximum);
}

// One row of the bounds table: the plan's review-all flag, the action run on the session, then the
// expected start maximum, quantity range, plan numbers and counts of bounds and plan signals.
struct BoundsCase {
    const char *name;
    bool reviewAll;
    Intent act;
    int startMax;
    int quantityMin;
    int quantityMax;
    int from01;
    int end01;
    int boundsSignals;
    int planSignals;
};

// googletest prints a parameter through this overload; printing only the name keeps failure
// messages short.
void PrintTo(const BoundsCase &c, std::ostream *os)
{
    *os << c.name;
}

class StudySessionBounds : public testing::TestWithParam<BoundsCase> {};

TEST_P(StudySessionBounds, CutOrLeaveThePlanAndSayWhatChanged)
{
    const BoundsCase &c = GetParam();
    // Every case starts from a 30..40 plan on a 100-row book, so both maxima begin at 100. A
    // review-all plan already ends at 100 before the action runs.
    StudyPlan plan = Fixture::planOf(30, 40);
    plan.allScope = c.reviewAll;
    Fixture f(plainRows(100), plan);
    ASSERT_EQ(f.session.bounds().start.maximum, 100);
    ASSERT_EQ(f.session.bounds().quantity.maximum, 100);
    ASSERT_EQ(f.session.plan().end01, c.reviewAll ? 100 : 40);

    c.act(f.session);
    EXPECT_EQ(f.session.bounds().start.maximum, c.startMax);
    EXPECT_EQ(f.session.bounds().quantity.minimum, c.quantityMin);
    EXPECT_EQ(f.session.bounds().quantity.maximum, c.quantityMax);
    EXPECT_EQ(f.session.plan().from01, c.from01);
    EXPECT_EQ(f.session.plan().end01, c.end01);
    EXPECT_EQ(f.seen.bounds, c.boundsSignals);
    EXPECT_EQ(f.seen.plan, c.planSignals);
}

auto bookRows(int rows)
{
    return [rows](StudySession &s) { s.setBookRows(rows); };
}
auto usableRows(int rows)
{
    return [rows](StudySession &s) { s.setUsableRows(rows); };
}
// The start maximum is set to the book's 100 rows, so only the quantity range differs from the
// fixture's bounds.
auto quantityRange(int lo, int hi)
{
    return [lo, hi](StudySession &s) {
        PlanRanges r;
        r.end01Min = lo;
        r.end01Max = hi;
        r.startMax = 100;
        s.setRanges(r);
    };
}

// Trace of "UsableRowsBetweenStartAndQuantityCutTheQuantity": 35 usable rows make both maxima 35.
// The start of 30 still fits, but end01 40 is cut to 35, giving one bounds signal and one plan
// signal. When the book or range changes but the plan still fits, only the bounds signal fires, as
// "ALongerBookLeavesThePlan" shows.
const BoundsCase kBoundsCases[] = {
    {"AShorterBookCutsStartAndQuantity", false, bookRows(25), 25, 1, 25, 25, 25, 1, 1},
    {"ALongerBookLeavesThePlan", false, bookRows(500), 500, 1, 500, 30, 40, 1, 0},
    {"TheSameRowsChangeNothing", false, bookRows(100), 100, 1, 100, 30, 40, 0, 0},
    // A maximum below the minimum is ignored.
    {"AnEmptyBookLeavesTheBounds", false, bookRows(0), 100, 1, 100, 30, 40, 0, 0},
    {"UsableRowsCutStartAndQuantity", false, usableRows(20), 20, 1, 20, 20, 20, 1, 1},
    {"UsableRowsBetweenStartAndQuantityCutTheQuantity", false, usableRows(35), 35, 1, 35, 30, 35, 1, 1},
    {"NoBlankRowLeavesTheBounds", false, usableRows(0), 100, 1, 100, 30, 40, 0, 0},
    {"ReviewAllFollowsTheMaximumUp", true, bookRows(500), 500, 1, 500, 30, 500, 1, 1},
    {"ReviewAllFollowsTheMaximumDown", true, usableRows(60), 60, 1, 60, 30, 60, 1, 1},
    // Both new bounds above the old maximum: the minimum is taken once the
    // maximum has made room for it.
    {"ARangeBeyondTheOldOneIsTakenWhole", false, quantityRange(150, 200), 100, 150, 200, 30, 150, 1, 1},
    // A minimum above the maximum is ignored; the maximum still applies.
    {"AMinimumAboveTheMaximumIsIgnored", false, quantityRange(150, 60), 100, 1, 60, 30, 40, 1, 0},
};

// The name generator turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(StudySession, StudySessionBounds, testing::ValuesIn(kBoundsCases),
                         [](const testing::TestParamInfo<BoundsCase> &p) { return std::string(p.param.name); });

// The cases run in order on one fixture, and each one edits the plan the previous case left. That
// is why the second "above the maximum" case finds from01 already at 100 and signals nothing.
// Changing the plan never moves the bounds, so every case expects zero bounds signals.
TEST(StudySessionPlan, SetPlanKeepsTheNumbersWithinTheBoundsAndSignalsRealChangesOnly)
{
    Fixture f(plainRows(100), Fixture::planOf(30, 40));
    struct Case {
        const char *name;
        std::function<void(StudyPlan &)> change;
        int from01;
        int end01;
        int speed;
        int planSignals;
    };
    const Case cases[] = {
        {"unchanged", [](StudyPlan &) {}, 30, 40, 3000, 0},
        {"start below the minimum", [](StudyPlan &p) { p.from01 = 0; }, 1, 40, 3000, 1},
        {"start above the maximum", [](StudyPlan &p) { p.from01 = 101; }, 100, 40, 3000, 1},
        // Cut to the number it already has: no change.
        {"start above the maximum again", [](StudyPlan &p) { p.from01 = 500; }, 100, 40, 3000, 0},
        {"quantity above the maximum", [](StudyPlan &p) { p.end01 = 1000; }, 100, 100, 3000, 1},
        {"speed below the minimum", [](StudyPlan &p) { p.speed = 10; }, 100, 100, 500, 1},
        {"review all takes the whole book", [](StudyPlan &p) {
             p.end01 = 5;
             p.allScope = true;
         }, 100, 100, 500, 1},
        {"a flag alone is a change", [](StudyPlan &p) { p.tts = !p.tts; }, 100, 100, 500, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing per case makes the signal count belong to that case alone.
        f.seen.clear();
        StudyPlan p = f.session.plan();
        c.change(p);
        f.session.setPlan(p);
        EXPECT_EQ(f.session.plan().from01, c.from01);
        EXPECT_EQ(f.session.plan().end01, c.end01);
        EXPECT_EQ(f.session.plan().speed, c.speed);
        EXPECT_EQ(f.seen.plan, c.planSignals);
        EXPECT_EQ(f.seen.bounds, 0);
    }
}

TEST(StudySessionPlan, PlaceAndBookNameSignalOnlyRealChanges)
{
    Fixture f(plainRows(100), Fixture::planOf(30, 40));
    // Setting the place and book name to their current values counts as no change, so no plan
    // signal follows.
    f.session.setPlace(BookPlace{30, 40});
    f.session.setBookName(QString());
    EXPECT_EQ(f.seen.plan, 0);
    f.session.setPlace(BookPlace{11, 5});
    EXPECT_EQ(f.session.place(), (BookPlace{11, 5}));
    // The same name set twice gives one signal. Together with the place change, the total is two.
    f.session.setBookName(QStringLiteral(u"四级词汇"));
    f.session.setBookName(QStringLiteral(u"四级词汇"));
    EXPECT_EQ(f.session.bookName(), QStringLiteral(u"四级词汇"));
    EXPECT_EQ(f.seen.plan, 2);
    // A place beyond the book is kept within it.
    f.session.setPlace(BookPlace{400, 0});
    // Both parts of a place are clamped: 400 is cut to the book's 100 rows, and 0 is raised to 1.
    EXPECT_EQ(f.session.place(), (BookPlace{100, 1}));
}

// --- The player -----------------------------------------------------------

TEST(StudySessionPlayer, PlayWithoutAQuantityIsRefused)
{
    Fixture f(plainRows(5));
    // The quantity minimum is lowered to 0 only so that a plan with end01 0 can be stored and play
    // can be shown to refuse it.
    PlanRanges r;
    r.end01Min = 0;
    f.session.setRanges(r);
    StudyPlan p = f.session.plan();
    p.end01 = 0;
    f.session.setPlan(p);
    ASSERT_EQ(f.session.plan().end01, 0);
    const DisplayOptions before = f.session.displayOptions();
    f.seen.clear();

    // A refused play emits only the refusal. It neither starts running nor sends a running or
    // level signal, it leaves the display options as they were, and later ticks stay false.
    f.session.play();
    EXPECT_EQ(f.seen.refused, 1);
    EXPECT_FALSE(f.session.running());
    EXPECT_TRUE(f.seen.running.empty());
    EXPECT_TRUE(f.seen.levels.empty());
    EXPECT_EQ(f.session.displayOptions(), before);
    EXPECT_FALSE(f.session.tick());
}

TEST(StudySessionPlayer, PlayTakesTheShowFlagsFromThePlanAndShowsTheFilterLevel)
{
    StudyPlan plan = Fixture::planOf(1, 5);
    // Each hide flag becomes the inverted show option. tts becomes speak, and shiYiHuanChu becomes
    // delayedDefinition.
    plan.hideEng = false; // the hide flags say what is shown
    plan.hideYinBiao = true;
    plan.hideShiyi = false;
    plan.tts = true;
    plan.shiYiHuanChu = true;
    plan.wordLevel = QStringLiteral("3");
    Fixture f(plainRows(5), plan);
    // capitals is not set by the plan, so the test sets it first to show that play leaves it as it
    // is.
    DisplayOptions mine;
    mine.capitals = true;
    f.session.setDisplayOptions(mine);
    f.seen.clear();

    f.session.play();
    EXPECT_TRUE(f.session.running());
    EXPECT_EQ(f.seen.running, std::vector<bool>{true});
    const DisplayOptions &o = f.session.displayOptions();
    EXPECT_FALSE(o.showWord);
    EXPECT_TRUE(o.showPhonetic);
    EXPECT_FALSE(o.showDefinition);
    EXPECT_TRUE(o.speak);
    EXPECT_TRUE(o.delayedDefinition);
    EXPECT_TRUE(o.capitals); // not the plan's: stays
    EXPECT_EQ(f.seen.options, 1);
    EXPECT_EQ(f.seen.levels, std::vector<int>{3});
    EXPECT_EQ(f.session.shownLevel(), 3);

    // Play again is said again; the options are the same.
    f.session.play();
    EXPECT_EQ(f.seen.running, (std::vector<bool>{true, true}));
    EXPECT_EQ(f.seen.options, 1);
}

TEST(StudySessionPlayer, ATickArmsOneStepUntilItFallsDue)
{
    // tick reports true once when a step falls due and false until step() runs. The first interval
    // is 1, so the first step comes at once. After that, the interval is the plan's speed, 3000 in
    // the fixture.
    Fixture f(plainRows(5));
    EXPECT_FALSE(f.session.tick()); // not running
    f.play();
    EXPECT_EQ(f.session.stepInterval(), 1); // the first step comes at once
    EXPECT_TRUE(f.session.tick());
    EXPECT_FALSE(f.session.tick());
    EXPECT_FALSE(f.session.tick());
    f.session.step();
    EXPECT_EQ(f.session.stepInterval(), 3000);
    EXPECT_TRUE(f.session.tick());
    EXPECT_FALSE(f.session.tick());
}

TEST(StudySessionPlayer, AStepShowsTheRowAsTheBookHoldsIt)
{
    // Row cells keep their spaces, which shows that a step passes the text on without trimming it.
    Fixture f({{QStringLiteral(" abate "), QStringLiteral(u"/əˈbeɪt/ "), QStringLiteral(u" v. 减轻"), {}},
               {QStringLiteral("abet"), {}, {}, QStringLiteral("7")}});
    f.play();
    f.session.tick();
    // The step shows row 1 and moves the plan's start to row 2, which is one plan signal. The
    // order it followed is reported as Default.
    f.session.step();
    ASSERT_EQ(f.seen.shown.size(), 1u);
    const ShownWord &w = f.seen.shown[0];
    EXPECT_EQ(w.row, 1);
    EXPECT_EQ(w.word, QStringLiteral(" abate "));
    EXPECT_EQ(w.phonetic, QStringLiteral(u"/əˈbeɪt/ "));
    EXPECT_EQ(w.definition, QStringLiteral(u" v. 减轻"));
    EXPECT_EQ(w.cause, Cause::Step);
    EXPECT_EQ(f.session.shown().row, 1);
    EXPECT_EQ(f.session.shown().word, w.word);
    // The moved start is the plan's.
    EXPECT_EQ(f.session.plan().from01, 2);
    EXPECT_EQ(f.seen.plan, 1);
    EXPECT_EQ(f.seen.orders, std::vector<Order>{Order::Default});
}

// One stepping scenario: the plan order, the level filter and the level cells of the first rows.
// Then come the number of tick/step pairs, the rows expected to be shown, the orders reported, the
// steps that find nothing, the final start and the plan signals.
struct StepCase {
    const char *name;
    Order order;
    QString wordLevel;
    std::vector<QString> levels; // level cells of a five-row book
    int steps;
    std::vector<int> shown;
    std::vector<Order> followed;
    int nothing;
    int from01;
    int planSignals;
};

void PrintTo(const StepCase &c, std::ostream *os)
{
    *os << c.name;
}

class StudySessionSteps : public testing::TestWithParam<StepCase> {};

TEST_P(StudySessionSteps, ShowFollowAndMoveThePlan)
{
    const StepCase &c = GetParam();
    // Only the first levels.size() rows get a level cell; the rest keep plainRows' values.
    std::vector<Row> rows = plainRows(5);
    for (size_t i = 0; i < c.levels.size(); ++i)
        rows[i].level = c.levels[i];
    StudyPlan plan = Fixture::planOf(1, 5);
    plan.order = static_cast<int>(c.order);
    plan.wordLevel = c.wordLevel;
    Fixture f(rows, plan);
    f.play();
    for (int i = 0; i < c.steps; ++i) {
        f.session.tick();
        f.session.step();
    }
    EXPECT_EQ(f.seen.shownRows(), c.shown);
    for (const ShownWord &w : f.seen.shown)
        EXPECT_EQ(w.cause, Cause::Step);
    EXPECT_EQ(f.seen.orders, c.followed);
    EXPECT_EQ(f.seen.nothing, c.nothing);
    EXPECT_EQ(f.session.plan().from01, c.from01);
    EXPECT_EQ(f.seen.plan, c.planSignals);
}

// The level text used to fill the level cells in the step cases.
const QString kL5 = QStringLiteral("5");

// "TheFilterSkipsRows": rows 1 and 2 carry level "5" under filter "0", so the single step shows
// row 3 and moves the start to 4. In "NoRowPassesTheFilter", no row is shown and the step counts
// as nothing found. The start still ends at 5 with one plan signal.
const StepCase kStepCases[] = {
    {"DefaultOrderMovesTheStart", Order::Default, QStringLiteral("0"), {}, 2, {1, 2}, {Order::Default, Order::Default},
     0, 3, 2},
    {"NoOrderStaysOnTheRow", Order::None, QStringLiteral("0"), {}, 2, {1, 1}, {}, 0, 1, 0},
    // Reverse from the first row: the order moved although the start is held
    // at its minimum.
    {"ReverseOrderAtTheFirstRow", Order::Reverse, QStringLiteral("0"), {}, 1, {1}, {Order::Reverse}, 0, 1, 0},
    {"TheFilterSkipsRows", Order::Default, QStringLiteral("0"), {kL5, kL5}, 1, {3}, {Order::Default}, 0, 4, 1},
    {"NoRowPassesTheFilter", Order::Default, QStringLiteral("3"), {kL5, kL5, kL5, kL5, kL5}, 1, {}, {Order::Default},
     1, 5, 1},
};

INSTANTIATE_TEST_SUITE_P(StudySession, StudySessionSteps, testing::ValuesIn(kStepCases),
                         [](const testing::TestParamInfo<StepCase> &p) { return std::string(p.param.name); });

TEST(StudySessionPlayer, AStepFindingNothingLeavesTheShownWordAndShowsTheFilterLevel)
{
    StudyPlan plan = Fixture::planOf(1, 3);
    plan.wordLevel = QStringLiteral("4");
    Fixture f(plainRows(3), plan);
    f.play();
    f.session.tick();
    f.session.step();
    ASSERT_EQ(f.session.shown().row, 1);
    f.seen.clear();

    // The whole book is set to another level: nothing passes any more.
    for (int r = 1; r <= 3; ++r)
        f.table.setText(r, 4, QStringLiteral("8"));
    f.session.tick();
    f.session.step();
    // A step that finds nothing emits the nothing signal and re-reports the filter level. The
    // shown word stays on row 1.
    EXPECT_EQ(f.seen.nothing, 1);
    EXPECT_TRUE(f.seen.shown.empty());
    EXPECT_EQ(f.session.shown().row, 1);
    EXPECT_EQ(f.seen.levels, std::vector<int>{4});
}

TEST(StudySessionPlayer, PauseLetsAnArmedStepFallDueOnce)
{
    Fixture f(plainRows(5));
    f.play();
    // A tick arms a step, and pausing afterwards does not cancel it. The armed step still shows
    // row 1, but the paused player arms no further step.
    ASSERT_TRUE(f.session.tick());
    f.session.pause();
    EXPECT_FALSE(f.session.running());
    EXPECT_EQ(f.seen.running, std::vector<bool>{false});
    f.session.step();
    EXPECT_EQ(f.seen.shownRows(), std::vector<int>{1});
    EXPECT_FALSE(f.session.tick());

    // Pause is said each time; pauseIfRunning only while running.
    f.session.pause();
    // Two running=false signals, not three: pause signals even when already paused, while
    // pauseIfRunning only signals when the player is running.
    f.session.pauseIfRunning();
    EXPECT_EQ(f.seen.running, (std::vector<bool>{false, false}));
    f.session.play();
    f.session.pauseIfRunning();
    EXPECT_EQ(f.seen.running, (std::vector<bool>{false, false, true, false}));
}

// One command sequence: the intents run in order, the rows they ask for, the rows actually shown
// and the final plan start.
struct CommandCase {
    const char *name;
    std::vector<Intent> intents;
    std::vector<int> asked;
    std::vector<int> shown;
    int from01;
};

void PrintTo(const CommandCase &c, std::ostream *os)
{
    *os << c.name;
}

class StudySessionCommands : public testing::TestWithParam<CommandCase> {};

TEST_P(StudySessionCommands, ShowOnlyRowsInsideTheBook)
{
    const CommandCase &c = GetParam();
    // The 2..3 plan, filter "6" and row 1 at level "2" show that commands ignore the filter.
    // shownLevel comes from the shown row, which is 2 for row 1 and 6 for the others here.
    StudyPlan plan = Fixture::planOf(2, 3);
    plan.wordLevel = QStringLiteral("6"); // commands show rows whatever their level
    std::vector<Row> rows = plainRows(3);
    rows[0].level = QStringLiteral("2");
    Fixture f(rows, plan);
    for (const Intent &intent : c.intents)
        intent(f.session);
    EXPECT_EQ(f.seen.asked, c.asked);
    EXPECT_EQ(f.seen.shownRows(), c.shown);
    for (const ShownWord &w : f.seen.shown)
        EXPECT_EQ(w.cause, Cause::Command);
    if (!c.shown.empty()) {
        EXPECT_EQ(f.session.shown().row, c.shown.back());
        EXPECT_EQ(f.session.shown().word, QStringLiteral("word%1").arg(c.shown.back()));
        EXPECT_EQ(f.session.shownLevel(), c.shown.back() == 1 ? 2 : 6);
    } else {
        EXPECT_EQ(f.session.shown().row, 0);
    }
    EXPECT_EQ(f.session.plan().from01, c.from01);
}

auto next()
{
    return [](StudySession &s) { s.next(); };
}
auto previous()
{
    return [](StudySession &s) { s.previous(); };
}
auto first()
{
    return [](StudySession &s) { s.first(); };
}
auto play()
{
    return [](StudySession &s) { s.play(); };
}
auto showRow(int row)
{
    return [row](StudySession &s) { s.showRow(row); };
}

// "NextWalksToTheEndAndStaysOnTheLastWord": four nexts ask for rows 1..4 on a three-row book. Row
// 4 is not shown, so row 3 stays on display and the start ends at 3.
// "PreviousBeforeTheFirstRowShowsNothing" asks for row -1 and shows nothing. In
// "FirstGoesToTheGroupsStart", play fixes the group at the plan start of 2, so first asks for row
// 2.
const CommandCase kCommandCases[] = {
    {"NextWalksToTheEndAndStaysOnTheLastWord", {next(), next(), next(), next()}, {1, 2, 3, 4}, {1, 2, 3}, 3},
    {"PreviousBeforeTheFirstRowShowsNothing", {previous()}, {-1}, {}, 1},
    {"FirstBeforePlayHasNoGroup", {first()}, {0}, {}, 1},
    {"FirstGoesToTheGroupsStart", {play(), next(), next(), next(), first()}, {1, 2, 3, 2}, {1, 2, 3, 2}, 2},
    {"PreviousComesBack", {next(), next(), previous()}, {1, 2, 1}, {1, 2, 1}, 1},
    // The plan's place stays; nothing is asked.
    {"ShowRowLeavesThePlace", {showRow(3), showRow(9)}, {}, {3}, 2},
};

INSTANTIATE_TEST_SUITE_P(StudySession, StudySessionCommands, testing::ValuesIn(kCommandCases),
                         [](const testing::TestParamInfo<CommandCase> &p) { return std::string(p.param.name); });

TEST(StudySessionPlayer, ABookChangeClearsTheShownWord)
{
    // A book change with no player running clears the shown word with a Cleared report for row 0.
    // It sends no running signal.
    Fixture f(plainRows(5));
    f.session.next();
    ASSERT_EQ(f.session.shown().row, 1);
    f.seen.clear();
    f.session.bookChanged();
    ASSERT_EQ(f.seen.shown.size(), 1u);
    EXPECT_EQ(f.seen.shown[0].cause, Cause::Cleared);
    EXPECT_EQ(f.seen.shown[0].row, 0);
    EXPECT_TRUE(f.seen.shown[0].word.isEmpty());
    EXPECT_EQ(f.session.shown().row, 0);
    EXPECT_TRUE(f.session.shown().word.isEmpty());
    EXPECT_TRUE(f.seen.running.empty());
}

TEST(StudySessionPlayer, ABookChangeRestartsARunningPlayerFromThePlansPlace)
{
    for (const bool running : {true, false}) {
        SCOPED_TRACE(running ? "running" : "paused");
        Fixture f(plainRows(20));
        f.play(); // groups from row 1
        if (!running)
            f.session.pause();
        // The place is moved after play has grouped from row 1. Only a running player picks up row
        // 11 after the book change, so first asks 11 when running and 1 when paused.
        f.session.setPlace(BookPlace{11, 5});
        f.seen.clear();
        f.session.bookChanged();
        EXPECT_EQ(f.session.running(), running);
        EXPECT_TRUE(f.seen.running.empty());
        f.session.first();
        EXPECT_EQ(f.seen.asked, std::vector<int>{running ? 11 : 1});
    }
}

TEST(StudySessionPlayer, ARewrittenRowIsShownAgainOnlyWhenOnDisplay)
{
    // rowRewritten does nothing while no row is on display, whether it gets row 0 or row 1.
    Fixture f(plainRows(3));
    f.session.rowRewritten(0); // nothing on display
    f.session.rowRewritten(1);
    EXPECT_TRUE(f.seen.shown.empty());
    f.session.next();
    f.seen.clear();

    // Column 2 holds the phonetic. Only the displayed row 1 is re-shown, with Cause::Rewritten. No
    // row is asked for and the plan does not change.
    f.table.setText(1, 2, QStringLiteral("/new/"));
    f.table.setText(2, 2, QStringLiteral("/other/"));
    f.session.rowRewritten(2);
    EXPECT_TRUE(f.seen.shown.empty());
    f.session.rowRewritten(1);
    ASSERT_EQ(f.seen.shown.size(), 1u);
    EXPECT_EQ(f.seen.shown[0].row, 1);
    EXPECT_EQ(f.seen.shown[0].phonetic, QStringLiteral("/new/"));
    EXPECT_EQ(f.seen.shown[0].cause, Cause::Rewritten);
    EXPECT_EQ(f.session.shown().phonetic, QStringLiteral("/new/"));
    EXPECT_TRUE(f.seen.asked.empty());
    EXPECT_EQ(f.seen.plan, 0);
}

// The editor gave the shown row another level: the next mark raises that one.
TEST(StudySessionPlayer, ARewrittenLevelIsTheOneTheNextMarkRaises)
{
    Fixture f(plainRows(3));
    f.session.next();
    // After the rewrite, shownLevel reads the new 7. mark then writes 8 into that row's level
    // cell.
    f.table.setText(1, 4, QStringLiteral("7"));
    f.session.rowRewritten(1);
    EXPECT_EQ(f.session.shownLevel(), 7);
    f.session.mark();
    EXPECT_EQ(f.table.text(1, 4), QStringLiteral("8"));
}

} // namespace
