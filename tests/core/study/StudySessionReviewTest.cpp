#include "core/study/ReviewLog.h"
#include "core/study/StudyLog.h"
#include "core/study/StudySession.h"
#include "core/words/WordTable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace tarvel;
using namespace tarvel::study;
using srs::Grade;

namespace {

QDate dayDate(int day)
{
    return QDate(2026, 3, 1).addDays(day);
}

// A learner with a book, a log beside it and a clock at noon UTC of the day
// set; each new session reads the log as a restarted program would.
struct Learner {
    test::TempDir dir;
    WordTable table;
    std::unique_ptr<StudySession> session;
    QDateTime now = QDateTime(dayDate(0), QTime(12, 0), Qt::UTC);
    std::optional<QDate> nothingDueUntil;
    std::pair<int, int> counts{-1, -1};
    QStringList userDic;

    QString logPath() const { return dir.file("Book.KM.log"); }

    void setBook(const QStringList &words)
    {
        table = WordTable();
        for (int i = 0; i < words.size(); ++i) {
            table.setText(i + 1, 1, words[i]);
            table.setText(i + 1, 2, "[" + words[i] + "]");
            table.setText(i + 1, 3, "def " + words[i]);
            table.setText(i + 1, 4, QString());
        }
    }

    void open(int order, int newWords = 20, bool recall = false)
    {
        session = std::make_unique<StudySession>(table, [](int lo, int) { return lo; });
        ReviewSession &r = session->review();
        r.setClock([this] { return now; });
        r.setDayClock(srs::DayClock(QTimeZone::utc()));
        r.setFuzz(false);
        r.load(logPath());
        QObject::connect(session.get(), &StudySession::nothingDue,
                         [this](const QDate &d) { nothingDueUntil = d; });
        QObject::connect(session.get(), &StudySession::reviewCounts,
                         [this](int due, int fresh) { counts = {due, fresh}; });
        session->setRecorder([this](const QString &w, const QString &, const QString &) {
            userDic << w;
            return static_cast<int>(userDic.count(w));
        });
        StudyPlan p = session->plan();
        p.order = order;
        p.newWords = newWords;
        p.recallMode = recall;
        session->setBookRows(table.maxRow());
        session->setPlan(p);
    }

    void setDay(int day) { now = QDateTime(dayDate(day), QTime(12, 0), Qt::UTC); }

    // One player step: the word it shows, empty when it found nothing.
    QString step()
    {
        nothingDueUntil.reset();
        if (!session->running())
            session->play();
        session->step();
        return nothingDueUntil ? QString() : session->shown().word;
    }

    std::vector<srs::ReviewEvent> logged() const
    {
        return study::reviewlog::reviewEvents(StudyLog(logPath()).read().events);
    }
};

// One step of a scripted day: the word expected ("" for nothing due) and
// the learner's answer to it (0: none, an exposure).
struct Step {
    int day;
    const char *word;
    int grade;
};

struct DueCase {
    const char *name;
    QStringList book;
    int newWords;
    std::vector<Step> steps;
};

class DueFirstOrder : public testing::TestWithParam<DueCase> {};

TEST_P(DueFirstOrder, ShowsDueWordsByRecallThenNewWordsThenStops)
{
    const DueCase &c = GetParam();
    Learner l;
    l.setBook(c.book);
    l.open(static_cast<int>(Order::DueFirst), c.newWords);
    int day = -1;
    for (const Step &s : c.steps) {
        if (s.day != day) {
            day = s.day;
            l.setDay(day);
        }
        const QString shown = l.step();
        ASSERT_EQ(shown, QString::fromUtf8(s.word)) << "day " << s.day;
        if (!shown.isEmpty() && s.grade > 0)
            l.session->answer(static_cast<Grade>(s.grade));
    }
}

const DueCase kDueCases[] = {
    {"NewWordsInBookOrderUpToTheDailyLimit",
     {"w1", "w2", "w3", "w4", "w5"},
     3,
     {{0, "w1", 3}, {0, "w2", 3}, {0, "w3", 3}, {0, "", 0}, {1, "w4", 3}, {1, "w5", 3}, {1, "", 0}}},
    {"YesterdaysForgottenWordsComeBeforeTodaysNewWords",
     {"w1", "w2", "w3", "w4"},
     2,
     {{0, "w1", 1}, {0, "w2", 3}, {0, "", 0}, {1, "w1", 3}, {1, "w3", 3}, {1, "w4", 3}, {1, "", 0}}},
    // Again leaves a lower stability than Hard: lower recall a day later.
    {"LowestRecallFirst",
     {"w1", "w2", "w3"},
     2,
     {{0, "w1", 2}, {0, "w2", 1}, {0, "", 0}, {1, "w2", 3}, {1, "w1", 3}, {1, "w3", 3}, {1, "", 0}}},
    // An exposure takes a new word's place for the day and leaves it new.
    {"AnExposedWordWaitsForTomorrow",
     {"w1", "w2", "w3"},
     2,
     {{0, "w1", 0}, {0, "w2", 3}, {0, "", 0}, {1, "w1", 3}, {1, "w3", 3}, {1, "", 0}}},
    {"AnAnsweredWordIsNotShownAgainThatDay",
     {"w1", "w2"},
     20,
     {{0, "w1", 1}, {0, "w2", 3}, {0, "", 0}, {1, "w1", 3}, {1, "", 0}, {2, "w2", 3}, {2, "", 0}}},
};

INSTANTIATE_TEST_SUITE_P(StudySessionReview, DueFirstOrder, testing::ValuesIn(kDueCases),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(StudySessionReview, SaysWhenTheNextWordIsDue)
{
    Learner l;
    l.setBook({"w1", "w2"});
    l.open(static_cast<int>(Order::DueFirst));
    EXPECT_EQ(l.step(), "w1");
    l.session->answer(Grade::Good);
    EXPECT_EQ(l.step(), "w2");
    l.session->answer(Grade::Good);
    EXPECT_EQ(l.step(), "");
    // A first Good answer comes back in two days; the book holds no new word.
    EXPECT_EQ(l.nothingDueUntil, dayDate(2));
    EXPECT_FALSE(l.session->running());
    EXPECT_EQ(l.counts, std::make_pair(0, 0));
}

TEST(StudySessionReview, AnswersAndExposuresAreInTheLogAtOnce)
{
    Learner l;
    l.setBook({"w1", "w2", "w3"});
    l.open(static_cast<int>(Order::Default));
    const QString first = l.step();
    l.session->mark();
    ASSERT_EQ(l.logged().size(), 1u);
    EXPECT_EQ(l.logged()[0].grade, 3);
    EXPECT_EQ(l.userDic, QStringList{first}); // the mark still records the word
    l.session->mark();                        // one answer a showing
    EXPECT_EQ(l.logged().size(), 1u);
    const QString second = l.step();
    const int secondRow = l.session->shown().row;
    ASSERT_NE(second, first);
    l.step(); // the second word left without an answer: an exposure
    auto log = l.logged();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].kind, srs::ReviewEvent::Kind::Exposure);
    EXPECT_EQ(log[1].word, second);
    EXPECT_EQ(log[1].row, secondRow);
    // The player loops over the group: a word shown again that day is not
    // logged again.
    for (int i = 0; i < 6; ++i)
        l.step();
    log = l.logged();
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [&](const auto &e) { return e.word == second; }), 1);
    // Another session reads the same history.
    l.open(static_cast<int>(Order::Default));
    EXPECT_EQ(l.session->review().cards().find(first)->answers, 1);
    EXPECT_EQ(l.session->review().cards().find(second)->answers, 0);
    EXPECT_EQ(l.session->review().cards().find(second)->lastSeenDay, srs::DayClock::dayOf(dayDate(0)));
}

TEST(StudySessionReview, RecallModeHoldsTheDefinitionUntilAnAnswer)
{
    Learner l;
    l.setBook({"w1", "w2"});
    l.open(static_cast<int>(Order::Default), 20, true);
    std::vector<bool> awaited;
    QObject::connect(l.session.get(), &StudySession::answerAwaited, [&](bool w) { awaited.push_back(w); });
    l.step();
    EXPECT_TRUE(l.session->awaitingAnswer());
    l.session->answer(Grade::Hard);
    EXPECT_FALSE(l.session->awaitingAnswer());
    EXPECT_EQ(awaited, (std::vector<bool>{true, false}));
    ASSERT_EQ(l.logged().size(), 1u);
    EXPECT_EQ(l.logged()[0].grade, 2);
    // In the old orders a passing answer raises the level by one, as a mark.
    EXPECT_EQ(l.table.text(1, 4), "1");
    l.step();
    l.session->answer(Grade::Again);
    EXPECT_EQ(l.table.text(2, 4), "");
    // A word shown by a command is not asked for.
    l.session->next();
    EXPECT_FALSE(l.session->awaitingAnswer());
}

TEST(StudySessionReview, DueFirstWritesPassingAnswersAsTheLevel)
{
    Learner l;
    l.setBook({"w1"});
    l.table.setText(1, 4, "5"); // a level from before the reviews
    l.open(static_cast<int>(Order::DueFirst));
    for (int day : {0, 2}) {
        l.setDay(day);
        ASSERT_EQ(l.step(), "w1");
        l.session->mark();
    }
    EXPECT_EQ(l.table.text(1, 4), "2");
    l.setDay(60);
    ASSERT_EQ(l.step(), "w1");
    l.session->answer(Grade::Again);
    EXPECT_EQ(l.table.text(1, 4), "2");
}

TEST(StudySessionReview, HistoryFollowsTheHeadwordAcrossEditsOfTheBook)
{
    Learner l;
    l.setBook({"w1", "w2", "w3"});
    l.open(static_cast<int>(Order::DueFirst));
    for (int g : {1, 1, 3}) {
        l.step();
        l.session->answer(static_cast<Grade>(g));
    }
    // Next day, another program run: rows reordered, w2 renamed, a row added.
    l.setBook({"w3", " w1 ", "w2x", "w4"});
    l.setDay(1);
    l.open(static_cast<int>(Order::DueFirst));
    EXPECT_EQ(l.step(), " w1 ");
    EXPECT_EQ(l.session->shown().row, 2);
    l.session->answer(Grade::Good);
    EXPECT_EQ(l.step(), "w2x"); // a new word: the renamed one starts afresh
    l.session->answer(Grade::Good);
    EXPECT_EQ(l.step(), "w4");
    l.session->answer(Grade::Good);
    EXPECT_EQ(l.step(), "");
    const srs::CardBook &cards = l.session->review().cards();
    EXPECT_EQ(cards.find("w1")->answers, 2);
    EXPECT_EQ(cards.find("w1")->lapses, 0); // its first answer was Again
    ASSERT_NE(cards.find("w2"), nullptr);  // the old spelling's history is kept
    EXPECT_EQ(cards.find("w2")->answers, 1);
    EXPECT_EQ(cards.find("w2x")->answers, 1);
}

TEST(StudySessionReview, CountsTodaysDueAndNewWords)
{
    Learner l;
    l.setBook({"w1", "w2", "w3", "w4"});
    l.open(static_cast<int>(Order::Default), 3);
    l.session->refreshReviewCounts();
    EXPECT_EQ(l.counts, std::make_pair(0, 3));
    l.step();
    l.session->answer(Grade::Again);
    EXPECT_EQ(l.counts, std::make_pair(0, 2));
    l.setDay(1);
    l.session->refreshReviewCounts();
    EXPECT_EQ(l.counts, std::make_pair(1, 3));
}

} // namespace
