#include "core/base/AppContext.h"
#include "core/base/IniFile.h"
#include "core/study/ReviewLog.h"
#include "core/study/ReviewKeys.h"
#include "core/study/StudyLog.h"
#include "core/study/StudySession.h"
#include "core/words/WordTable.h"
#include "support/TempDir.h"
#include "ui/study/ReviewTrainer.h"

#include <QSignalSpy>
#include <QtTest>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// A learner who forgets far more than the default weights expect: every
// word answered Good on its first day is forgotten two days later.
void writeForgetfulLog(const QString &path, int words)
{
    srs::CardBook cards(srs::Scheduler(), srs::DayClock(QTimeZone::utc()));
    const study::StudyLog log(path);
    for (int w = 0; w < words; ++w) {
        const QString word = QString("word%1").arg(w);
        const QDate first = QDate(2026, 1, 1).addDays(w % 20);
        const std::pair<int, srs::Grade> answers[] = {
            {0, srs::Grade::Good}, {2, srs::Grade::Again}, {3, srs::Grade::Good}, {6, srs::Grade::Again}};
        for (const auto &[offset, grade] : answers) {
            const QDateTime at(first.addDays(offset), QTime(12, 0), Qt::UTC);
            log.append(study::reviewlog::encode(cards.answer(word, w + 1, at, grade)));
        }
    }
}

TEST(ReviewTrainer, FitsOnAWorkerAndAdoptsBetterWeightsForTheLearner)
{
    test::TempDir dir;
    dir.write("StudyPlan/_DefaultPlan.ini", "[Plan]\r\n");
    AppContext ctx(dir.path());
    WordTable table;
    study::StudySession session(table);
    session.review().setDayClock(srs::DayClock(QTimeZone::utc()));
    writeForgetfulLog(dir.file("Book.KM.log"), 120);
    session.review().load(dir.file("Book.KM.log"));

    ReviewTrainer trainer(ctx, session);
    QSignalSpy finished(&trainer, &ReviewTrainer::fitFinished);
    ASSERT_TRUE(trainer.fitIfDue());
    EXPECT_FALSE(trainer.fitIfDue()); // one fit at a time
    ASSERT_TRUE(finished.wait(60000));
    ASSERT_TRUE(finished.front().at(0).toBool());
    const srs::FsrsParameters fitted = session.review().weights();
    EXPECT_NE(fitted, srs::FsrsParameters::defaults());
    // Stored for the learner, and read back at the next start.
    const auto stored = srs::FsrsParameters::fromText(keys::kReviewWeights.read(ctx.planIni()));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, fitted);
    study::StudySession next(table);
    ReviewTrainer(ctx, next).loadWeights();
    EXPECT_EQ(next.review().weights(), fitted);
    // The same history is not fitted again.
    EXPECT_FALSE(trainer.fitIfDue());
}

} // namespace
