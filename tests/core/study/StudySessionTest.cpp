#include "core/base/AppContext.h"
#include "core/study/BookSession.h"
#include "core/study/StudyLog.h"
#include "core/study/StudySession.h"
#include "core/words/WordTable.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace tarvel;
using namespace tarvel::study;

namespace {

using Intent = std::function<void(StudySession &)>;
using Cause = ShownWord::Cause;

struct Row {
    QString word;
    QString phonetic;
    QString definition;
    QString level;
};

void fill(WordTable &table, const std::vector<Row> &rows)
{
    int r = 0;
    for (const Row &row : rows) {
        ++r;
        table.setText(r, 1, row.word);
        table.setText(r, 2, row.phonetic);
        table.setText(r, 3, row.definition);
        table.setText(r, 4, row.level);
    }
}

// A book of `rows` plain words with empty level cells.
std::vector<Row> plainRows(int rows)
{
    std::vector<Row> v;
    for (int r = 1; r <= rows; ++r)
        v.push_back({QStringLiteral("word%1").arg(r), QStringLiteral("/w%1/").arg(r), QStringLiteral("def %1").arg(r), {}});
    return v;
}

// Everything the session said, in order per signal.
struct Seen {
    int plan = 0;
    int bounds = 0;
    int refused = 0;
    int nothing = 0;
    int options = 0;
    std::vector<bool> running;
    std::vector<ShownWord> shown;
    std::vector<int> levels;
    std::vector<int> asked;
    std::vector<Order> orders;
    std::vector<std::pair<QString, int>> marked;
    QStringList notLogged;

    explicit Seen(StudySession &s)
    {
        QObject::connect(&s, &StudySession::planChanged, [this] { ++plan; });
        QObject::connect(&s, &StudySession::boundsChanged, [this] { ++bounds; });
        QObject::connect(&s, &StudySession::playRefused, [this] { ++refused; });
        QObject::connect(&s, &StudySession::nothingToShow, [this] { ++nothing; });
        QObject::connect(&s, &StudySession::displayOptionsChanged, [this] { ++options; });
        QObject::connect(&s, &StudySession::runningChanged, [this](bool on) { running.push_back(on); });
        QObject::connect(&s, &StudySession::wordShown, [this](const ShownWord &w) { shown.push_back(w); });
        QObject::connect(&s, &StudySession::levelShown, [this](int level) { levels.push_back(level); });
        QObject::connect(&s, &StudySession::rowAsked, [this](int row) { asked.push_back(row); });
        QObject::connect(&s, &StudySession::orderFollowed, [this](Order o) { orders.push_back(o); });
        QObject::connect(&s, &StudySession::marked,
                         [this](const QString &word, int count) { marked.emplace_back(word, count); });
        QObject::connect(&s, &StudySession::markNotLogged, [this](const QString &e) { notLogged.append(e); });
    }

    void clear()
    {
        plan = bounds = refused = nothing = options = 0;
        running.clear();
        shown.clear();
        levels.clear();
        asked.clear();
        orders.clear();
        marked.clear();
        notLogged.clear();
    }

    std::vector<int> shownRows() const
    {
        std::vector<int> rows;
        for (const ShownWord &w : shown)
            rows.push_back(w.row);
        return rows;
    }
};

int firstDraw(int lo, int)
{
    return lo;
}

// A session over a book, set up in the order the program starts: Setup's
// ranges, the stored plan, then the book's rows.
struct Fixture {
    WordTable table;
    StudySession session{table, firstDraw};
    Seen seen{session};

    explicit Fixture(const std::vector<Row> &rows, const StudyPlan &plan = planOf(1, 5))
    {
        fill(table, rows);
        session.setRanges(PlanRanges{});
        session.loadPlan(plan);
        session.setBookRows(table.maxRow());
        seen.clear();
    }

    static StudyPlan planOf(int from01, int end01)
    {
        StudyPlan p;
        p.from01 = from01;
        p.end01 = end01;
        p.speed = 3000;
        p.wordLevel = QStringLiteral("0");
        p.order = static_cast<int>(Order::Default);
        // Each step walks on by a row (one pass would start a group a step).
        p.displayTimes = 2;
        return p;
    }

    void play()
    {
        session.play();
        seen.clear();
    }
};

// --- The plan and its bounds ----------------------------------------------

TEST(StudySessionPlan, StoredNumbersAboveTheSetupRangesStand)
{
    WordTable table;
    StudySession s(table, firstDraw);
    s.setRanges(PlanRanges{}); // start 1..1, quantity 1..50, speed 500..1800000
    Seen seen(s);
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
    s.setBookRows(200);
    s.loadPlan(all);
    EXPECT_EQ(s.plan().end01, s.bounds().quantity.maximum);
}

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

void PrintTo(const BoundsCase &c, std::ostream *os)
{
    *os << c.name;
}

class StudySessionBounds : public testing::TestWithParam<BoundsCase> {};

TEST_P(StudySessionBounds, CutOrLeaveThePlanAndSayWhatChanged)
{
    const BoundsCase &c = GetParam();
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

INSTANTIATE_TEST_SUITE_P(StudySession, StudySessionBounds, testing::ValuesIn(kBoundsCases),
                         [](const testing::TestParamInfo<BoundsCase> &p) { return std::string(p.param.name); });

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
    f.session.setPlace(BookPlace{30, 40});
    f.session.setBookName(QString());
    EXPECT_EQ(f.seen.plan, 0);
    f.session.setPlace(BookPlace{11, 5});
    EXPECT_EQ(f.session.place(), (BookPlace{11, 5}));
    f.session.setBookName(QStringLiteral(u"四级词汇"));
    f.session.setBookName(QStringLiteral(u"四级词汇"));
    EXPECT_EQ(f.session.bookName(), QStringLiteral(u"四级词汇"));
    EXPECT_EQ(f.seen.plan, 2);
    // A place beyond the book is kept within it.
    f.session.setPlace(BookPlace{400, 0});
    EXPECT_EQ(f.session.place(), (BookPlace{100, 1}));
}

// --- The player -----------------------------------------------------------

TEST(StudySessionPlayer, PlayWithoutAQuantityIsRefused)
{
    Fixture f(plainRows(5));
    PlanRanges r;
    r.end01Min = 0;
    f.session.setRanges(r);
    StudyPlan p = f.session.plan();
    p.end01 = 0;
    f.session.setPlan(p);
    ASSERT_EQ(f.session.plan().end01, 0);
    const DisplayOptions before = f.session.displayOptions();
    f.seen.clear();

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
    plan.hideEng = false; // the hide flags say what is shown
    plan.hideYinBiao = true;
    plan.hideShiyi = false;
    plan.tts = true;
    plan.shiYiHuanChu = true;
    plan.wordLevel = QStringLiteral("3");
    Fixture f(plainRows(5), plan);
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
    Fixture f({{QStringLiteral(" abate "), QStringLiteral(u"/əˈbeɪt/ "), QStringLiteral(u" v. 减轻"), {}},
               {QStringLiteral("abet"), {}, {}, QStringLiteral("7")}});
    f.play();
    f.session.tick();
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

const QString kL5 = QStringLiteral("5");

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
    EXPECT_EQ(f.seen.nothing, 1);
    EXPECT_TRUE(f.seen.shown.empty());
    EXPECT_EQ(f.session.shown().row, 1);
    EXPECT_EQ(f.seen.levels, std::vector<int>{4});
}

TEST(StudySessionPlayer, PauseLetsAnArmedStepFallDueOnce)
{
    Fixture f(plainRows(5));
    f.play();
    ASSERT_TRUE(f.session.tick());
    f.session.pause();
    EXPECT_FALSE(f.session.running());
    EXPECT_EQ(f.seen.running, std::vector<bool>{false});
    f.session.step();
    EXPECT_EQ(f.seen.shownRows(), std::vector<int>{1});
    EXPECT_FALSE(f.session.tick());

    // Pause is said each time; pauseIfRunning only while running.
    f.session.pause();
    f.session.pauseIfRunning();
    EXPECT_EQ(f.seen.running, (std::vector<bool>{false, false}));
    f.session.play();
    f.session.pauseIfRunning();
    EXPECT_EQ(f.seen.running, (std::vector<bool>{false, false, true, false}));
}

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
    Fixture f(plainRows(3));
    f.session.rowRewritten(0); // nothing on display
    f.session.rowRewritten(1);
    EXPECT_TRUE(f.seen.shown.empty());
    f.session.next();
    f.seen.clear();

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
    f.table.setText(1, 4, QStringLiteral("7"));
    f.session.rowRewritten(1);
    EXPECT_EQ(f.session.shownLevel(), 7);
    f.session.mark();
    EXPECT_EQ(f.table.text(1, 4), QStringLiteral("8"));
}

// --- Marks ----------------------------------------------------------------

struct Recorded {
    QString word;
    QString phonetic;
    QString definition;
    bool operator==(const Recorded &) const = default;
};

// A recorder that answers with a fixed count and keeps what it was given.
struct FakeDictionary {
    int answer = 1;
    std::vector<Recorded> records;
    StudySession::Recorder recorder()
    {
        return [this](const QString &w, const QString &p, const QString &d) {
            records.push_back({w, p, d});
            return answer;
        };
    }
};

TEST(StudySessionMarks, NothingHappensWhileNoWordIsShown)
{
    std::vector<Row> rows = plainRows(3);
    rows[1].word = QStringLiteral("   ");
    Fixture f(rows);
    FakeDictionary dict;
    f.session.setRecorder(dict.recorder());
    const quint64 revision = f.table.revision();
    f.session.mark();
    // After a book change, and on a blank word.
    f.session.next();
    f.session.bookChanged();
    f.session.mark();
    f.session.showRow(2);
    f.seen.clear();
    f.session.mark();
    EXPECT_TRUE(dict.records.empty());
    EXPECT_TRUE(f.seen.levels.empty());
    EXPECT_TRUE(f.seen.marked.empty());
    EXPECT_EQ(f.table.revision(), revision);
}

struct MarkCase {
    const char *name;
    QString cell;
    int answer;
    QString cellAfter;
    std::vector<int> levels;
    std::vector<std::pair<QString, int>> marked;
};

void PrintTo(const MarkCase &c, std::ostream *os)
{
    *os << c.name;
}

class StudySessionMark : public testing::TestWithParam<MarkCase> {};

TEST_P(StudySessionMark, RaisesTheLevelByOneAndRecords)
{
    const MarkCase &c = GetParam();
    Fixture f({{QStringLiteral(" abate "), QStringLiteral("/a/ "), QStringLiteral(u" 减轻 "), c.cell}});
    FakeDictionary dict;
    dict.answer = c.answer;
    f.session.setRecorder(dict.recorder());
    f.session.next();
    f.seen.clear();

    f.session.mark();
    EXPECT_EQ(f.table.text(1, 4), c.cellAfter);
    EXPECT_EQ(f.seen.levels, c.levels);
    // The word goes to the dictionary without the blanks around its texts.
    EXPECT_EQ(dict.records,
              (std::vector<Recorded>{{QStringLiteral("abate"), QStringLiteral("/a/"), QStringLiteral(u"减轻")}}));
    EXPECT_EQ(f.seen.marked, c.marked);
}

const MarkCase kMarkCases[] = {
    {"FromNoLevel", QString(), 1, QStringLiteral("1"), {1}, {{QStringLiteral("abate"), 1}}},
    {"FromALevel", QStringLiteral("4"), 3, QStringLiteral("5"), {5}, {{QStringLiteral("abate"), 3}}},
    {"StopsAtNineButStillRecords", QStringLiteral("9"), 7, QStringLiteral("9"), {}, {{QStringLiteral("abate"), 7}}},
    {"NothingRecordedIsNotSaid", QStringLiteral("2"), -1, QStringLiteral("3"), {3}, {}},
};

INSTANTIATE_TEST_SUITE_P(StudySession, StudySessionMark, testing::ValuesIn(kMarkCases),
                         [](const testing::TestParamInfo<MarkCase> &p) { return std::string(p.param.name); });

TEST(StudySessionMarks, MarksFollowOneAnother)
{
    Fixture f(plainRows(2));
    FakeDictionary dict;
    f.session.setRecorder(dict.recorder());
    f.session.next();
    for (int i = 0; i < 11; ++i)
        f.session.mark();
    EXPECT_EQ(f.table.text(1, 4), QStringLiteral("9"));
    EXPECT_EQ(f.session.shownLevel(), 9);
    EXPECT_EQ(dict.records.size(), 11u);
    EXPECT_EQ(f.table.text(2, 4), QString());
}

// A book file with its log beside it, as the program keeps them.
struct LoggedBook {
    test::TempDir dir;
    AppContext ctx{dir.path()};
    Fixture f{{{QStringLiteral("abate"), {}, {}, {}}, {QStringLiteral("abet"), {}, {}, {}}}};
    BookSession book{ctx, f.table, [] { return QDateTime(QDate(2026, 12, 13), QTime(23, 0), Qt::UTC); }};

    LoggedBook()
    {
        f.table.setFilePath(dir.file(QStringLiteral("GRE.KM")));
        f.session.setBookSession(&book);
    }

    std::vector<StudyEvent> log() const { return StudyLog(book.logPath()).read().events; }
};

TEST(StudySessionMarks, ALevelGoesIntoTheRowAndTheLog)
{
    LoggedBook b;
    b.f.session.next();
    b.f.session.next();
    struct Case {
        int level;
        QString cell;
    };
    for (const Case &c : {Case{6, QStringLiteral("6")}, Case{12, QStringLiteral("9")}, Case{-3, QStringLiteral("0")}}) {
        SCOPED_TRACE(c.level);
        b.f.session.setShownLevel(c.level);
        EXPECT_EQ(b.f.table.text(2, 4), c.cell);
        EXPECT_EQ(b.f.session.shownLevel(), c.cell.toInt());
        const std::vector<StudyEvent> log = b.log();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().kind, StudyEvent::Kind::Mark);
        EXPECT_EQ(log.back().row, 2);
        EXPECT_EQ(log.back().word, QStringLiteral("abet"));
        EXPECT_EQ(log.back().level, c.cell.toInt());
    }
    EXPECT_TRUE(b.f.seen.notLogged.isEmpty());
}

TEST(StudySessionMarks, ALevelForAWordNoLongerInItsRowWritesNothing)
{
    struct Case {
        const char *name;
        std::function<void(WordTable &)> change;
    };
    const Case cases[] = {
        {"another word in the row", [](WordTable &t) { t.setText(1, 1, QStringLiteral("abbey")); }},
        {"the row gone", [](WordTable &t) { t.setMaxRow(0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LoggedBook b;
        b.f.session.next();
        c.change(b.f.table);
        const QString cell = b.f.table.text(1, 4);
        const quint64 revision = b.f.table.revision();
        b.f.seen.clear();
        b.f.session.setShownLevel(6);
        // The slider shows it; neither the table nor the log takes it.
        EXPECT_EQ(b.f.seen.levels, std::vector<int>{6});
        EXPECT_EQ(b.f.table.text(1, 4), cell);
        EXPECT_EQ(b.f.table.revision(), revision);
        EXPECT_TRUE(b.log().empty());
        EXPECT_FALSE(QFile::exists(b.book.logPath()));
    }
}

TEST(StudySessionMarks, AMarkTheLogCannotTakeStaysInTheTable)
{
    LoggedBook b;
    // A folder where the log should be: it cannot be written.
    ASSERT_TRUE(QDir().mkpath(b.book.logPath()));
    FakeDictionary dict;
    dict.answer = 2;
    b.f.session.setRecorder(dict.recorder());
    b.f.session.next();
    b.f.table.setModified(false);
    b.f.seen.clear();

    b.f.session.mark();
    EXPECT_EQ(b.f.seen.notLogged.size(), 1);
    EXPECT_FALSE(b.f.seen.notLogged.value(0).isEmpty());
    EXPECT_EQ(b.f.table.text(1, 4), QStringLiteral("1"));
    EXPECT_TRUE(b.f.table.modified());
    // The word is still recorded.
    EXPECT_EQ(b.f.seen.marked, (std::vector<std::pair<QString, int>>{{QStringLiteral("abate"), 2}}));
}

} // namespace
