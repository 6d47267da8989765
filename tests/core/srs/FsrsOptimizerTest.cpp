// The optimiser on logs of simulated learners (tests/core/data/
// srs-optimizer.json, written by tools/srs-oracle/optimizer.mjs), against
// the weights fsrs-rs's own optimiser fits to the same logs.
#include "core/srs/FsrsModel.h"
#include "core/srs/FsrsOptimizer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

using namespace tarvel::srs;

namespace {

// One simulated learner's log: the card histories, the weights that produced them, and the weights
// fsrs-rs fitted to them.
struct Log {
    QString name;
    std::vector<TrainingHistory> histories;
    FsrsParameters truth;
    FsrsParameters binding;
};

// If fromVector rejects the array, default-constructed parameters are used.
FsrsParameters weights(const QJsonValue &v)
{
    std::vector<double> w;
    for (const QJsonValue &x : v.toArray())
        w.push_back(x.toDouble());
    return FsrsParameters::fromVector(w).value_or(FsrsParameters());
}

std::vector<Log> logs()
{
    QFile file(QStringLiteral(TARVEL_CORE_TEST_DATA "/srs-optimizer.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<Log> out;
    for (const QJsonValue &lv : QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("logs")).toArray()) {
        const QJsonObject l = lv.toObject();
        Log log{l.value(QStringLiteral("name")).toString(), {}, weights(l.value(QStringLiteral("trueW"))),
                weights(l.value(QStringLiteral("bindingW")))};
        for (const QJsonValue &cv : l.value(QStringLiteral("cards")).toArray()) {
            TrainingHistory h;
            for (const QJsonValue &rv : cv.toArray())
                h.push_back({rv.toArray().at(0).toInt(), rv.toArray().at(1).toInt()});
            log.histories.push_back(std::move(h));
        }
        out.push_back(std::move(log));
    }
    return out;
}

TEST(FsrsOptimizer, FitsAsWellAsFsrsRsAndBetterThanTheDefaults)
{
    const std::vector<Log> all = logs();
    ASSERT_EQ(all.size(), 2u);
    for (const Log &log : all) {
        SCOPED_TRACE(log.name.toStdString());
        const FsrsParameters defaults = FsrsParameters::defaults();
        // The fit starts from the defaults, so logLossInUse must equal the defaults' loss on the
        // same histories.
        const FitResult fit = fitParameters(log.histories, defaults);
        const double bindingLoss = logLoss(log.histories, log.binding);
        const double trueLoss = logLoss(log.histories, log.truth);
        std::printf("%s: items %d, log loss defaults %.5f, true %.5f, fsrs-rs fit %.5f, ours %.5f\n",
                    qPrintable(log.name), fit.items, fit.logLossInUse, trueLoss, bindingLoss, fit.logLossFitted);
        EXPECT_EQ(fit.scope, FitResult::Scope::All);
        // With 5000 items the scope is All, so every weight is fitted.
        EXPECT_EQ(fit.items, 5000);
        EXPECT_DOUBLE_EQ(fit.logLossInUse, logLoss(log.histories, defaults));
        EXPECT_TRUE(fit.better);
        EXPECT_LT(fit.logLossFitted, fit.logLossInUse);
        // Our fit may be at most 1% worse than fsrs-rs's, and every fitted weight must lie within
        // its bounds.
        EXPECT_LE(fit.logLossFitted, bindingLoss * 1.01);
        for (int i = 0; i < FsrsParameters::kCount; ++i) {
            EXPECT_GE(fit.fitted.w[i], FsrsParameters::lowerBound(i));
            EXPECT_LE(fit.fitted.w[i], FsrsParameters::upperBound(i));
        }
    }
}

TEST(FsrsOptimizer, LogLossIsTheModelsOwnPrediction)
{
    // Two words: Good, then Again 3 days later, then Good 0 and 5 days
    // later; Easy, then Hard 10 days later.
    const std::vector<TrainingHistory> h = {{{3, 0}, {1, 3}, {3, 0}, {3, 5}}, {{4, 0}, {2, 10}}};
    const FsrsModel m;
    MemoryState a = m.initial(Grade::Good);
    // A word's first answer only starts its state; each later answer is predicted from the
    // stability it finds before it.
    const double r1 = m.retrievability(3, a.stability);
    a = m.next(a, 3, Grade::Again);
    a = m.next(a, 0, Grade::Good);
    const double r2 = m.retrievability(5, a.stability);
    const MemoryState b = m.initial(Grade::Easy);
    const double r3 = m.retrievability(10, b.stability);
    // The loss is the mean negative log of the probability given to what happened: 1 - r for the
    // Again, r for the passes.
    const double expected = -(std::log(1 - r1) + std::log(r2) + std::log(r3)) / 3;
    // Four later answers give three items, because the Good 0 days after the lapse updates the
    // state but is not counted.
    EXPECT_EQ(trainingItems(h), 3);
    EXPECT_NEAR(logLoss(h, FsrsParameters::defaults()), expected, 1e-12);
}

TEST(FsrsOptimizer, FewItemsFitLittleOrNothing)
{
    const auto histories = [](int words) {
        std::vector<TrainingHistory> out;
        for (int i = 0; i < words; ++i)
            out.push_back({{i % 2 ? 3 : 1, 0}, {i % 3 ? 3 : 1, 1 + i % 9}});
        return out;
    };
    const FsrsParameters defaults = FsrsParameters::defaults();
    // Seven items are too few to fit anything, so the starting weights come back unchanged and not
    // marked better.
    const FitResult none = fitParameters(histories(7), defaults);
    EXPECT_EQ(none.scope, FitResult::Scope::None);
    EXPECT_EQ(none.fitted, defaults);
    EXPECT_FALSE(none.better);

    // Forty items fit only the initial stabilities of the first grades that occur, Again and Good;
    // the weights from index 4 on are kept.
    const FitResult initial = fitParameters(histories(40), defaults);
    EXPECT_EQ(initial.scope, FitResult::Scope::InitialStability);
    EXPECT_NE(initial.fitted.w[0], defaults.w[0]);
    EXPECT_NE(initial.fitted.w[2], defaults.w[2]);
    EXPECT_EQ(initial.fitted.w[1], defaults.w[1]); // no first Hard in the log
    for (int i = 4; i < FsrsParameters::kCount; ++i)
        EXPECT_EQ(initial.fitted.w[i], defaults.w[i]) << i;
    // Weights already fitted are not replaced by a fit no better.
    EXPECT_TRUE(initial.better);
    // Fitting again from weights that were already fitted finds no improvement, so better is
    // false.
    EXPECT_FALSE(fitParameters(histories(40), initial.fitted).better);
}

TEST(FsrsOptimizer, HistoriesComeFromAnswersByWordAndDay)
{
    const DayClock clock(QTimeZone::utc(), 4);
    const auto at = [](int day, int hour) {
        return QDateTime(QDate(2026, 3, day), QTime(hour, 0), Qt::UTC);
    };
    std::vector<ReviewEvent> events;
    const auto add = [&](ReviewEvent::Kind kind, const char *word, QDateTime time, int grade) {
        ReviewEvent e;
        e.kind = kind;
        e.word = QString::fromUtf8(word);
        e.time = time;
        e.grade = grade;
        events.push_back(e);
    };
    add(ReviewEvent::Kind::Answer, "a", at(1, 12), 3);
    add(ReviewEvent::Kind::Answer, "b", at(1, 13), 1);
    add(ReviewEvent::Kind::Exposure, "a", at(2, 12), 0);
    // By the 4 AM rollover this falls on March 1st, so it is 0 days after a's first answer;
    // trimming joins "a " to "a".
    add(ReviewEvent::Kind::Answer, "a ", at(2, 3), 2);  // 3 AM: still March 1st
    add(ReviewEvent::Kind::Answer, "b", at(4, 12), 3);
    add(ReviewEvent::Kind::Answer, "a", at(9, 12), 4);
    const std::vector<TrainingHistory> h = trainingHistories(events, clock);
    // The exposure is left out, so "a" has three answers and "b" two.
    ASSERT_EQ(h.size(), 2u);
    ASSERT_EQ(h[0].size(), 3u);
    EXPECT_EQ(h[0][1].grade, 2);
    EXPECT_EQ(h[0][1].elapsedDays, 0);
    // a's last answer on March 9th is 8 days after its previous day, March 1st; b's second answer
    // is 3 days after its first.
    EXPECT_EQ(h[0][2].elapsedDays, 8);
    ASSERT_EQ(h[1].size(), 2u);
    EXPECT_EQ(h[1][1].elapsedDays, 3);
    // The same-day answer is not an item, which leaves a's day-8 answer and b's day-3 answer.
    EXPECT_EQ(trainingItems(h), 2);
}

} // namespace
