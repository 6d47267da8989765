/*
 * Checks the statistics built from review logs and card state. It covers the calibration of the
 * retrievability logged with each answer against whether the answer recalled, the count of cards
 * coming due per day, the spread of cards over stability buckets, and grade counts per day. Events
 * are built by hand with answer(), or come from a CardBook run with fuzz off so that due days are
 * fixed.
 */
#include "core/srs/SrsStatistics.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tarvel::srs;

namespace {

QDateTime noon(int d)
{
    // Each event falls at noon UTC, d − 1 days after a fixed first day, so day 1 is that day
    // itself.
    return QDateTime(QDate(2026, 1, 1).addDays(d - 1), QTime(12, 0), Qt::UTC);
}

ReviewEvent answer(int grade, std::optional<int> elapsed, std::optional<double> r, int day = 1)
{
    ReviewEvent e;
    e.time = noon(day);
    e.word = QStringLiteral("w");
    e.grade = grade;
    e.elapsedDays = elapsed;
    e.retrievability = r;
    return e;
}

TEST(SrsStatistics, CalibrationOfLoggedPredictions)
{
    std::vector<ReviewEvent> events = {
        answer(3, 5, 0.95), answer(4, 5, 0.95), answer(2, 5, 0.95), answer(1, 5, 0.95),
        answer(3, 9, 0.55), answer(1, 9, 0.55),
        answer(3, {}, {}),   // a first answer predicts nothing
        answer(1, 0, 1.0),   // nor does a same-day one
    };
    ReviewEvent exposure = answer(0, 5, 0.95);
    exposure.kind = ReviewEvent::Kind::Exposure;
    events.push_back(exposure);

    // Only the six answers that have a prediction and elapsed days above zero count. Grade 1
    // counts as a lapse, so bin 9 (0.95) recalls 3 of 4 = 0.75 and bin 5 (0.55) recalls 1 of 2.
    const Calibration c = calibration(events);
    EXPECT_EQ(c.answers, 6);
    EXPECT_EQ(c.bins[9].answers, 4);
    EXPECT_NEAR(c.bins[9].meanPredicted, 0.95, 1e-12);
    EXPECT_NEAR(c.bins[9].recalled, 0.75, 1e-12);
    EXPECT_EQ(c.bins[5].answers, 2);
    EXPECT_NEAR(c.bins[5].recalled, 0.5, 1e-12);
    EXPECT_EQ(c.bins[0].answers + c.bins[8].answers, 0);
    EXPECT_NEAR(c.retention, 4.0 / 6, 1e-12);
    // Each recall costs −log p and each lapse −log(1 − p). At 0.95 there are three recalls and one
    // lapse, and at 0.55 one of each.
    const double loss = -(3 * std::log(0.95) + std::log(0.05) + std::log(0.55) + std::log(0.45)) / 6;
    EXPECT_NEAR(c.logLoss, loss, 1e-12);
    // The error is taken per bin and weighted by answers: bin 9 is off by 0.95 − 0.75 = 0.2 over 4
    // answers, and bin 5 by 0.55 − 0.5 = 0.05 over 2.
    EXPECT_NEAR(c.rmse, std::sqrt((4 * 0.2 * 0.2 + 2 * 0.05 * 0.05) / 6), 1e-12);

    // An empty log gives zero answers and a log loss of 0.
    const Calibration none = calibration({});
    EXPECT_EQ(none.answers, 0);
    EXPECT_EQ(none.logLoss, 0);
}

TEST(SrsStatistics, ForecastAnswersAndStabilityFromCards)
{
    SchedulerOptions o;
    o.fuzz = false;
    CardBook cards(Scheduler(FsrsParameters::defaults(), o), DayClock(QTimeZone::utc(), 4));
    std::vector<ReviewEvent> log;
    log.push_back(cards.answer(QStringLiteral("again"), 1, noon(1), Grade::Again)); // due day 2, S 0.21
    log.push_back(cards.answer(QStringLiteral("good"), 2, noon(1), Grade::Good));   // due day 3, S 2.3
    log.push_back(cards.answer(QStringLiteral("easy"), 3, noon(2), Grade::Easy));   // due day 10, S 8.3
    log.push_back(cards.expose(QStringLiteral("new"), 4, noon(2)));
    const int today = DayClock::dayOf(QDate(2026, 1, 3));

    const std::vector<int> forecast = dueForecast(cards, today, 5);
    // Index 0 counts every card due today or earlier: "again" (due day 2) and "good" (due day 3).
    // The only exposed card is not counted.
    EXPECT_EQ(forecast, std::vector<int>({2, 0, 0, 0, 0})); // overdue and due today
    const std::vector<int> longer = dueForecast(cards, today, 30);
    // "easy" is due on day 10, seven days after today (day 3).
    EXPECT_EQ(longer[7], 1);
    EXPECT_TRUE(dueForecast(cards, today, 0).empty());

    // The bounds 1, 7 and 30 make four buckets: S 0.21 falls below 1, 2.3 falls in 1–7 and 8.3 in
    // 7–30. With no bounds, all three answered cards fall in one bucket.
    EXPECT_EQ(stabilityBuckets(cards, {1, 7, 30}), std::vector<int>({1, 1, 1, 0}));
    EXPECT_EQ(stabilityBuckets(cards, {}), std::vector<int>({3}));

    // Counts are per grade from Again to Easy. Day 1 has one Again and one Good, day 2 one Easy,
    // and the exposure adds nothing.
    const auto perDay = answersPerDay(log, cards.clock());
    ASSERT_EQ(perDay.size(), 2u);
    const std::array<int, 4> day1 = {1, 0, 1, 0};
    const std::array<int, 4> day2 = {0, 0, 0, 1};
    EXPECT_EQ(perDay.at(DayClock::dayOf(QDate(2026, 1, 1))), day1);
    EXPECT_EQ(perDay.at(DayClock::dayOf(QDate(2026, 1, 2))), day2);
}

} // namespace
