/*
 * Tests how CardBook keeps one card per trimmed headword, built from answers and exposures, and
 * how its review events round-trip through the study log. noon and dayNo give a fixed time and day
 * number for day d of 2026. makeBook builds a book with the default FSRS parameters and UTC days
 * that roll over at 4 AM, with fuzz only when asked. Answers change the memory state, due day and
 * counts, while exposures change only the last-seen day. Each event carries the state from before
 * its answer, so a new book that replays the decoded log must end with the same cards.
 */
#include "core/srs/CardBook.h"
#include "core/study/ReviewLog.h"
#include "core/study/StudyLog.h"

#include <gtest/gtest.h>

using namespace tarvel::srs;
using tarvel::study::StudyEvent;
using tarvel::study::StudyLog;
namespace reviewlog = tarvel::study::reviewlog;

namespace {

// Noon UTC on day `d` of 2026 (1 = January 1st).
QDateTime noon(int d, int minute = 0)
{
    // The minute argument lets several events on one day keep distinct, increasing times.
    return QDateTime(QDate(2026, 1, 1).addDays(d - 1), QTime(12, minute), Qt::UTC);
}

int dayNo(int d)
{
    // Every test time is noon UTC, after the 4 AM rollover, so the day number of the date is also
    // the day those times fall in.
    return DayClock::dayOf(QDate(2026, 1, 1).addDays(d - 1));
}

CardBook makeBook(bool fuzz = false)
{
    SchedulerOptions o;
    o.fuzz = fuzz;
    return CardBook(Scheduler(FsrsParameters::defaults(), o), DayClock(QTimeZone::utc(), 4));
}

TEST(CardBook, ExposuresChangeNoMemoryState)
{
    CardBook book = makeBook();
    // The card is answered first so that it has a memory state the exposure could change.
    book.answer(QStringLiteral("abandon"), 1, noon(1), Grade::Good);
    const CardState before = *book.find(QStringLiteral("abandon"));
    const ReviewEvent e = book.expose(QStringLiteral("abandon"), 1, noon(2));
    const CardState &after = *book.find(QStringLiteral("abandon"));
    EXPECT_EQ(e.kind, ReviewEvent::Kind::Exposure);
    EXPECT_EQ(after.memory->stability, before.memory->stability);
    EXPECT_EQ(after.memory->difficulty, before.memory->difficulty);
    EXPECT_EQ(after.dueDay, before.dueDay);
    // answers stays 1 because exposures are not counted as answers, yet lastSeenDay moves to the
    // exposure's day 2.
    EXPECT_EQ(after.answers, 1);
    EXPECT_EQ(after.lastSeenDay, dayNo(2));
    // The next answer counts its days from the last answer, not the exposure.
    const ReviewEvent next = book.answer(QStringLiteral("abandon"), 1, noon(4), Grade::Good);
    // Day 4 minus the answer on day 1 gives 3; counting from the exposure would have given 2.
    EXPECT_EQ(next.elapsedDays, 3);
    // A word only exposed stays new.
    book.expose(QStringLiteral("ability"), 2, noon(4));
    EXPECT_TRUE(book.find(QStringLiteral("ability"))->isNew());
}

TEST(CardBook, WordsAreKeyedByTrimmedExactHeadword)
{
    CardBook book = makeBook();
    // Surrounding whitespace is trimmed but case is kept, so "  May\t" and "may" become two cards.
    book.answer(QStringLiteral("  May\t"), 7, noon(1), Grade::Good);
    book.answer(QStringLiteral("may"), 8, noon(1), Grade::Again);
    ASSERT_NE(book.find(QStringLiteral("May")), nullptr);
    // find trims its argument too, so "May " reaches the card for "May".
    EXPECT_EQ(book.find(QStringLiteral("May "))->answers, 1);
    EXPECT_EQ(book.find(QStringLiteral("may"))->answers, 1);
    EXPECT_EQ(book.cards().size(), 2u);
    // The row is a hint: the same word from another row is the same card.
    book.answer(QStringLiteral("May"), 40, noon(3), Grade::Good);
    EXPECT_EQ(book.find(QStringLiteral("May"))->answers, 2);
    // The card's row follows the latest answer: row 40 replaces row 7.
    EXPECT_EQ(book.find(QStringLiteral("May"))->row, 40);
    // A blank word makes no card.
    book.answer(QStringLiteral("  "), 9, noon(3), Grade::Good);
    EXPECT_EQ(book.cards().size(), 2u);
}

TEST(CardBook, EventsCarryTheStateBeforeTheAnswer)
{
    CardBook book = makeBook();
    const ReviewEvent first = book.answer(QStringLiteral("w"), 1, noon(1), Grade::Good);
    // A first answer has no prior state, so the elapsed days and the stability are empty
    // optionals, and Good is recorded as grade 3.
    EXPECT_FALSE(first.elapsedDays);
    EXPECT_FALSE(first.stability);
    EXPECT_EQ(first.grade, 3);
    const CardState s1 = *book.find(QStringLiteral("w"));
    const ReviewEvent second = book.answer(QStringLiteral("w"), 1, noon(4), Grade::Again);
    EXPECT_EQ(second.elapsedDays, 3);
    EXPECT_EQ(second.stability, s1.memory->stability);
    EXPECT_EQ(second.difficulty, s1.memory->difficulty);
    // The recall probability before the answer is the model's retrievability after 3 elapsed days
    // at the stability the first answer left.
    EXPECT_NEAR(*second.retrievability, book.scheduler().model().retrievability(3, s1.memory->stability), 1e-15);
    const CardState &s2 = *book.find(QStringLiteral("w"));
    // The Again counts as a lapse and the earlier Good as the only pass, so the level is 1.
    EXPECT_EQ(s2.lapses, 1);
    EXPECT_EQ(s2.passes, 1);
    EXPECT_EQ(s2.level(), 1);
    EXPECT_EQ(s2.firstAnswerDay, dayNo(1));
    // The due day is the answer's day plus the new interval.
    EXPECT_EQ(s2.dueDay, dayNo(4) + s2.interval);
}

TEST(CardBook, LevelIsPassingAnswersUpToNine)
{
    CardBook book = makeBook();
    // Twelve answers, 3 days apart, are all Hard except the sixth, which is Again: 11 passes, but
    // the level stops at 9, so Hard counts as passing.
    for (int i = 0; i < 12; ++i)
        book.answer(QStringLiteral("w"), 1, noon(1 + i * 3), i == 5 ? Grade::Again : Grade::Hard);
    EXPECT_EQ(book.find(QStringLiteral("w"))->passes, 11);
    EXPECT_EQ(book.find(QStringLiteral("w"))->level(), 9);
}

TEST(CardBook, ReplayingTheLogGivesTheSameStates)
{
    // Fuzz on: the draw depends on the word and answer number only, so the
    // replay lands on the same days.
    CardBook live = makeBook(true);
    std::vector<ReviewEvent> log;
    const QStringList words = {QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")};
    int day = 1;
    // Sixty events cycle through three words. Some steps stay on the same day, others skip up to
    // 22 days, and every seventh event from index 3 is an exposure. The grades cover 1 to 4.
    for (int i = 0; i < 60; ++i) {
        const QString &w = words[i % 3];
        day += (i * 7) % 5 == 0 ? 0 : (i * 13) % 23;
        if (i % 7 == 3)
            log.push_back(live.expose(w, i % 3 + 1, noon(day, i)));
        else
            log.push_back(live.answer(w, i % 3 + 1, noon(day, i), static_cast<Grade>(1 + (i * 5) % 4)));
    }
    // Through the study log's own line format.
    std::vector<StudyEvent> lines;
    for (const ReviewEvent &e : log) {
        StudyEvent parsed;
        // Each event is encoded, written as a study log line and parsed back; chopped(1) drops the
        // line's last character before parsing.
        ASSERT_TRUE(StudyLog::parse(StudyLog::line(reviewlog::encode(e)).chopped(1), parsed));
        lines.push_back(parsed);
    }
    const std::vector<ReviewEvent> back = reviewlog::reviewEvents(lines);
    ASSERT_EQ(back.size(), log.size());
    // The decoded events must equal the originals field by field before they are replayed.
    for (size_t i = 0; i < log.size(); ++i)
        EXPECT_EQ(back[i], log[i]) << i;
    CardBook replayed = makeBook(true);
    replayed.replay(back);
    ASSERT_EQ(replayed.cards().size(), live.cards().size());
    for (const CardState &c : live.cards()) {
        // Each live card must have a replayed card with the same word, since the card counts
        // match.
        const CardState &r = *replayed.find(c.word);
        EXPECT_EQ(r.memory->stability, c.memory->stability);
        EXPECT_EQ(r.memory->difficulty, c.memory->difficulty);
        EXPECT_EQ(r.dueDay, c.dueDay);
        EXPECT_EQ(r.lastSeenDay, c.lastSeenDay);
        EXPECT_EQ(r.answers, c.answers);
    }
}

TEST(CardBook, HashedDrawIsStableAndSpread)
{
    // The same word and answer number always give the same draw, and changing the number changes
    // it.
    EXPECT_EQ(CardBook::hashedDraw(QStringLiteral("word"), 3), CardBook::hashedDraw(QStringLiteral("word"), 3));
    EXPECT_NE(CardBook::hashedDraw(QStringLiteral("word"), 3), CardBook::hashedDraw(QStringLiteral("word"), 4));
    // The 10000 draws must all lie in [0, 1), and each tenth of that range must get 1000 ± 150 of
    // them.
    int buckets[10] = {};
    for (int i = 0; i < 10000; ++i) {
        const double u = CardBook::hashedDraw(QStringLiteral("w%1").arg(i), i % 7);
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        ++buckets[static_cast<int>(u * 10)];
    }
    for (const int b : buckets)
        EXPECT_NEAR(b, 1000, 150);
}

TEST(ReviewLog, FieldsAsWritten)
{
    ReviewEvent e;
    e.time = noon(5);
    e.word = QStringLiteral("tab\tword");
    e.row = 12;
    e.grade = 2;
    e.elapsedDays = 4;
    e.stability = 2.5;
    e.difficulty = 6.25;
    e.retrievability = 0.875;
    const StudyEvent s = reviewlog::encode(e);
    // An answer is encoded as kind "answer" with seven text fields: row, word, grade, elapsed
    // days, stability, difficulty and retrievability; the tab in the word is kept as it is.
    EXPECT_EQ(s.otherKind, QStringLiteral("answer"));
    EXPECT_EQ(s.otherFields, QStringList({QStringLiteral("12"), QStringLiteral("tab\tword"), QStringLiteral("2"),
                                          QStringLiteral("4"), QStringLiteral("2.5"), QStringLiteral("6.25"),
                                          QStringLiteral("0.875")}));
    ReviewEvent x;
    x.kind = ReviewEvent::Kind::Exposure;
    x.time = noon(5);
    x.word = QStringLiteral("new");
    x.row = 3;
    // An exposure has no grade or memory fields, so it gives the row, the word and four empty
    // strings, and it decodes back to an equal event.
    EXPECT_EQ(reviewlog::encode(x).otherFields,
              QStringList({QStringLiteral("3"), QStringLiteral("new"), QString(), QString(), QString(), QString()}));
    EXPECT_EQ(reviewlog::decode(reviewlog::encode(x)), x);
}

TEST(ReviewLog, DamagedOrForeignEventsAreLeftOut)
{
    const auto other = [](const char *kind, QStringList fields) {
        StudyEvent s;
        s.kind = StudyEvent::Kind::Other;
        s.time = noon(1);
        s.otherKind = QString::fromLatin1(kind);
        s.otherFields = std::move(fields);
        return s;
    };
    const QString one = QStringLiteral("1");
    const QString w = QStringLiteral("w");
    const QString none;
    // The smallest valid answer: row, word, grade 3 and empty optional fields.
    EXPECT_TRUE(reviewlog::decode(other("answer", {one, w, QStringLiteral("3"), none, none, none, none})));
    // Fields a later version adds are ignored.
    EXPECT_TRUE(reviewlog::decode(other("answer", {one, w, QStringLiteral("3"), none, none, none, none, w})));
    // Grades 5 and 0 fall outside 1 to 4. A blank word, a missing field, text or "nan" in a number
    // field, a non-numeric row, an unknown kind and a mark event each make decode return nothing.
    EXPECT_FALSE(reviewlog::decode(other("answer", {one, w, QStringLiteral("5"), none, none, none, none})));
    EXPECT_FALSE(reviewlog::decode(other("answer", {one, w, QStringLiteral("0"), none, none, none, none})));
    EXPECT_FALSE(reviewlog::decode(other("answer", {one, QStringLiteral(" "), QStringLiteral("3"), none, none, none, none})));
    EXPECT_FALSE(reviewlog::decode(other("answer", {one, w, QStringLiteral("3"), none, none, none})));
    EXPECT_FALSE(reviewlog::decode(other("answer", {one, w, QStringLiteral("3"), QStringLiteral("x"), none, none, none})));
    EXPECT_FALSE(reviewlog::decode(other("answer", {one, w, QStringLiteral("3"), one, QStringLiteral("nan"), one, one})));
    EXPECT_FALSE(reviewlog::decode(other("exposure", {QStringLiteral("r"), w, none, none, none, none})));
    EXPECT_FALSE(reviewlog::decode(other("future", {one, w, QStringLiteral("3"), none, none, none, none})));
    EXPECT_FALSE(reviewlog::decode(StudyEvent::mark(noon(1), 1, w, 3)));
}

} // namespace
