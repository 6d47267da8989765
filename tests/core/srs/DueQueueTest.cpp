/*
 * Tests buildDueQueue, which turns a CardBook and the current book rows into today's list: due
 * words ordered by recall probability, then new words up to a daily limit. When nothing is left
 * for today, it also gives the day the next word is due. Each table case replays answers and
 * exposures into a fresh book without fuzz, builds the queue for one day, and compares the words,
 * with new ones marked "+", and the next day. The last test covers row hints: a word that has
 * moved is found again and reported, and setRowHints stores the hint against the book's revision.
 */
#include "core/srs/DueQueue.h"

#include <gtest/gtest.h>

using namespace tarvel::srs;

namespace {

QDateTime noon(int d)
{
    return QDateTime(QDate(2026, 1, 1).addDays(d - 1), QTime(12, 0), Qt::UTC);
}

int dayNo(int d)
{
    return DayClock::dayOf(QDate(2026, 1, 1).addDays(d - 1));
}

// One logged step: an answer with grade 1 to 4, or an exposure when grade is 0.
struct Event {
    int day;
    QString word;
    int row;
    int grade; // 0: exposure
};

struct Case {
    const char *name;
    QStringList book;
    std::vector<Event> log;
    int today;
    int newLimit;
    QStringList expected; // words in queue order, new ones marked "+"
    // Empty in these cases whenever a word is left for today or no word of the book can come up
    // again.
    std::optional<int> nextDay;
};

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// With the defaults and no fuzz: a first Good is due 2 days later, a first
// Again 1 day later, a first Easy 8 days later.
std::vector<Case> cases()
{
    const QStringList abcde = {s("a"), s("b"), s("c"), s("d"), s("e")};
    // On day 3 in the third case, b (Again, due day 2) and a (Good, due day 3) are due; c (Easy)
    // waits until day 9. b comes first, being less remembered, and the limit of 1 adds d. In the
    // fifth case, a and b answered and c exposed on day 3 use three of the four new words.
    return {
        {"a new book gives its first words", abcde, {}, 1, 3, {s("+a"), s("+b"), s("+c")}, {}},
        {"blank rows and repeated headwords are skipped",
         {s("a"), s("  "), s(" a"), s("b"), s("c")}, {}, 1, 3, {s("+a"), s("+b"), s("+c")}, {}},
        {"due words first, the less remembered before",
         abcde, {{1, s("a"), 1, 3}, {1, s("b"), 2, 1}, {1, s("c"), 3, 4}}, 3, 1, {s("b"), s("a"), s("+d")}, {}},
        {"not yet due", abcde, {{1, s("a"), 1, 3}}, 2, 1, {s("+b")}, {}},
        {"new words taken today count against the limit",
         abcde, {{3, s("a"), 1, 3}, {3, s("b"), 2, 3}, {3, s("c"), 3, 0}}, 3, 4, {s("+d")}, {}},
        {"an exposed word is not shown again that day",
         abcde, {{1, s("a"), 1, 3}, {3, s("a"), 1, 0}, {3, s("b"), 2, 0}}, 3, 2, {s("+c")}, {}},
        {"an exposed new word is new again the next day",
         abcde, {{3, s("a"), 1, 0}}, 4, 1, {s("+a")}, {}},
        {"nothing due: the first due day", abcde,
         {{1, s("a"), 1, 3}, {1, s("b"), 2, 4}}, 2, 0, {}, dayNo(3)},
        {"limit reached, more new words tomorrow", abcde, {{2, s("a"), 1, 4}}, 2, 1, {}, dayNo(3)},
        {"exposed due word comes back tomorrow", abcde,
         {{1, s("a"), 1, 3}, {3, s("a"), 1, 0}}, 3, 0, {}, dayNo(4)},
        {"every word learned: the first due day", {s("a"), s("b")},
         {{1, s("a"), 1, 4}, {1, s("b"), 2, 3}}, 2, 5, {}, dayNo(3)},
        {"an empty book has nothing, ever", {}, {}, 1, 20, {}, {}},
        {"rows reordered: words found by headword",
         {s("x"), s("c"), s("b"), s("a")}, {{1, s("a"), 1, 3}, {1, s("b"), 2, 1}}, 3, 1, {s("b"), s("a"), s("+x")}, {}},
        {"a word gone from the book is left out",
         {s("x"), s("b")}, {{1, s("a"), 1, 1}, {1, s("b"), 2, 3}}, 3, 0, {s("b")}, {}},
        {"a word gone from the book gives no due day",
         {s("x")}, {{1, s("a"), 1, 3}}, 2, 0, {}, {}},
    };
}

TEST(DueQueue, OrderOfTodaysWords)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        SchedulerOptions o;
        o.fuzz = false;
        CardBook cards(Scheduler(FsrsParameters::defaults(), o), DayClock(QTimeZone::utc(), 4));
        // Grade 0 marks an exposure; every other grade is cast to Grade and answered.
        for (const Event &e : c.log) {
            if (e.grade == 0)
                cards.expose(e.word, e.row, noon(e.day));
            else
                cards.answer(e.word, e.row, noon(e.day), static_cast<Grade>(e.grade));
        }
        // Rows are 1-based, so row r reads entry r - 1; no revision is given.
        const BookWords book{static_cast<int>(c.book.size()), [&c](int row) { return c.book.at(row - 1); }, std::nullopt};
        const DueQueue q = buildDueQueue(cards, book, dayNo(c.today), c.newLimit);
        QStringList got;
        for (const DueEntry &e : q.entries) {
            got << (e.isNew ? QStringLiteral("+") : QString()) + e.word;
            // Each entry's row must hold its word after trimming, which checks the rows found in
            // reordered books.
            EXPECT_EQ(c.book.at(e.row - 1).trimmed(), e.word);
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(q.nextDay, c.nextDay);
        EXPECT_EQ(q.dueCount + q.newCount, static_cast<int>(q.entries.size()));
    }
}

TEST(DueQueue, DueWordsAreOrderedByRecallProbability)
{
    SchedulerOptions o;
    o.fuzz = false;
    CardBook cards(Scheduler(FsrsParameters::defaults(), o), DayClock(QTimeZone::utc(), 4));
    QStringList words;
    for (int i = 0; i < 200; ++i) {
        words << QStringLiteral("w%1").arg(i);
        // Two hundred words are answered on days 1 to 17 with every grade, and every third word
        // again on days 30 to 40 with Again or Hard. By day 60 most are due, with varied recall
        // probabilities.
        cards.answer(words.back(), i + 1, noon(1 + i % 17), static_cast<Grade>(1 + i % 4));
        if (i % 3 == 0)
            cards.answer(words.back(), i + 1, noon(30 + i % 11), static_cast<Grade>(1 + i % 2));
    }
    const BookWords book{static_cast<int>(words.size()), [&words](int row) { return words.at(row - 1); }, std::nullopt};
    // A new-word limit of 0 leaves only due words. They must come in non-decreasing
    // retrievability, and each must be due by day 60.
    const DueQueue q = buildDueQueue(cards, book, dayNo(60), 0);
    ASSERT_GT(q.dueCount, 100);
    for (size_t i = 1; i < q.entries.size(); ++i)
        EXPECT_LE(q.entries[i - 1].retrievability, q.entries[i].retrievability);
    for (const DueEntry &e : q.entries)
        EXPECT_LE(cards.find(e.word)->dueDay, dayNo(60));
}

} // namespace

namespace {

TEST(DueQueue, StaleRowHintsAreFoundOnceAndKept)
{
    SchedulerOptions o;
    o.fuzz = false;
    CardBook cards(Scheduler(FsrsParameters::defaults(), o), DayClock(QTimeZone::utc(), 4));
    cards.answer(QStringLiteral("a"), 1, noon(1), Grade::Good);
    cards.answer(QStringLiteral("gone"), 2, noon(1), Grade::Good);
    // Rows inserted above "a"; "gone" was renamed.
    QStringList words = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("a"), QStringLiteral("went")};
    int reads = 0;
    // The reader counts its calls, so the test can see how many rows are read; the book starts at
    // revision 7.
    BookWords book{4, [&](int row) { ++reads; return words.at(row - 1); }, quint64(7)};

    DueQueue q = buildDueQueue(cards, book, dayNo(3), 0);
    ASSERT_EQ(q.entries.size(), 1u);
    // "a" is found at row 3, not its stored row 1, and "gone" is not found; both come back as
    // hints.
    EXPECT_EQ(q.entries[0].row, 3);
    ASSERT_EQ(q.rowHints.size(), 2u);
    cards.setRowHints(q.rowHints, book.revision);
    EXPECT_EQ(cards.find(QStringLiteral("a"))->row, 3);
    // A word missing from the book is stored with row 0.
    EXPECT_EQ(cards.find(QStringLiteral("gone"))->row, 0);

    // Same revision: the hint is right, the missing word is not looked for.
    reads = 0;
    q = buildDueQueue(cards, book, dayNo(3), 0);
    EXPECT_TRUE(q.rowHints.empty());
    // With the hints stored and the revision unchanged, only row 3 is read to confirm "a", and no
    // hints come back.
    EXPECT_EQ(reads, 1);
    ASSERT_EQ(q.entries.size(), 1u);

    // The book changed: the word is back.
    words[3] = QStringLiteral("gone");
    // The new revision makes the missing word worth looking for again; it is found at row 4 and
    // gives one new hint.
    book.revision = 8;
    q = buildDueQueue(cards, book, dayNo(3), 0);
    ASSERT_EQ(q.entries.size(), 2u);
    EXPECT_EQ(q.rowHints.size(), 1u);
    EXPECT_EQ(q.entries[1].row, 4);
}

} // namespace
