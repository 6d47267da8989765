/*
 * Drives the plan, display and statistics pages over one study session without a main window, as a
 * learner who studies over several days in due-first order and recall mode. The fixture fills a
 * 30-row table and builds a session whose range chooser always returns the lower bound. Its review
 * clock reads the fixture's `now`, with UTC day boundaries and setFuzz(false), so every day's
 * order and due date repeat exactly. Each test sets the day, presses Run and answers the shown
 * words by button or key. The answers land in the book's log file, which a second review session
 * can load.
 */
#include "core/base/AppContext.h"
#include "core/study/StudyPlan.h"
#include "core/study/StudySession.h"
#include "core/words/WordTable.h"
#include "support/TempDir.h"
#include "ui/frame/MiniWindow.h"
#include "ui/study/DisplayPage.h"
#include "ui/study/PlanPage.h"
#include "ui/study/StatisticsPage.h"
#include "ui/study/StudyStatus.h"
#include "ui/support/Child.h"
#include "ui/support/FakeAsker.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <gtest/gtest.h>

using namespace tarvel;
using test::child;

namespace {

// A learner who studies a 30-word book in due-first order and recall mode
// on days the test sets, through the plan, display and statistics pages.
struct ReviewStudy : ::testing::Test {
    test::TempDir dir;
    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    std::unique_ptr<AppContext> ctx;
    WordTable table;
    std::unique_ptr<study::StudySession> session;
    std::unique_ptr<PlanPage> plan;
    std::unique_ptr<DisplayPage> display;
    std::unique_ptr<StatisticsPage> stats;
    std::unique_ptr<StudyStatus> status;
    // today and position keep the last texts that the status object emitted, through the
    // connections made in SetUp.
    QString today;
    QString position;
    // Read by the review clock on every call; setDay is the only thing that moves it.
    QDateTime now;

    void SetUp() override
    {
        dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\n[DicName]\r\nGRE.KM=GRE\r\n");
        for (int r = 1; r <= 30; ++r) {
            table.setText(r, 1, QString("word%1").arg(r));
            table.setText(r, 2, QString("[w%1]").arg(r));
            table.setText(r, 3, QString("def%1").arg(r));
            table.setText(r, 4, QString());
        }
        ctx = std::make_unique<AppContext>(dir.path());
        // Given two bounds the lambda returns the first, so any choice the session makes within a
        // range is fixed.
        session = std::make_unique<study::StudySession>(table, [](int lo, int) { return lo; });
        study::ReviewSession &review = session->review();
        // A fixed clock, UTC days and setFuzz(false) keep the scheduled due dates the same on
        // every run.
        review.setClock([this] { return now; });
        review.setDayClock(srs::DayClock(QTimeZone::utc()));
        review.setFuzz(false);
        review.load(dir.file("GRE.KM.log"));
        plan = std::make_unique<PlanPage>(*ctx, *asker, *session);
        display = std::make_unique<DisplayPage>(*ctx, *asker, *session);
        stats = std::make_unique<StatisticsPage>(*ctx, *session);
        status = std::make_unique<StudyStatus>(*ctx, *session, *plan);
        // The status signals are connected before loadPlan, so the texts emitted while the plan
        // loads are caught too.
        QObject::connect(status.get(), &StudyStatus::today, [this](const QString &t) { today = t; });
        QObject::connect(status.get(), &StudyStatus::position, [this](const QString &t) { position = t; });
        plan->loadPlan();
        session->setBookRows(table.maxRow());
        display->resize(700, 500);
    }

    // Day n is n days after the fixed start date, always at 20:00 UTC, so a step of one always
    // crosses exactly one UTC day boundary.
    void setDay(int day) { now = QDateTime(QDate(2026, 3, 1).addDays(day), QTime(20, 0), Qt::UTC); }

    QLabel *definition() { return child<QLabel>(*display, "StandWinShiYi"); }

    // Plays until due-first order stops; answers each word by the grade the
    // answers give it (Good when not listed) and returns the words shown.
    QStringList studyDay(const std::map<QString, const char *> &answers)
    {
        QStringList shown;
        child<QPushButton>(*plan, "ButtonRun")->click();
        // The loop is capped at 40 steps. Each pass ticks and steps as the player's timer would,
        // and stops once the session no longer runs.
        for (int i = 0; i < 40 && session->running(); ++i) {
            session->tick();
            session->step();
            // Due-first order ends by stopping the session inside step, so the row left on display
            // then is not counted as shown.
            if (!session->running())
                break;
            const QString word = session->shown().word;
            shown << word;
            // The definition waits for the answer.
            EXPECT_TRUE(definition()->isHidden()) << word.toStdString();
            const auto it = answers.find(word);
            // Words missing from the map get BtnKnown; the value of a listed word names the button
            // to click.
            child<QPushButton>(*display, it == answers.end() ? "BtnKnown" : it->second)->click();
            EXPECT_FALSE(definition()->isHidden()) << word.toStdString();
        }
        return shown;
    }
};

TEST_F(ReviewStudy, ThreeDaysBringYesterdaysForgottenWordsBeforeTodaysNewOnes)
{
    // These three controls set the plan's order, recall mode and daily new-word count, as the two
    // checks below confirm.
    child<QRadioButton>(*plan, "blnDueFirst")->click();
    child<QCheckBox>(*plan, "blnRecallMode")->click();
    child<QSpinBox>(*plan, "SpinEditNewWords")->setValue(4);
    EXPECT_EQ(session->plan().order, static_cast<int>(study::Order::DueFirst));
    EXPECT_TRUE(session->plan().recallMode);

    setDay(0);
    // Day 0 shows only the four new words; word1 and word2 are answered Unknown.
    EXPECT_EQ(studyDay({{"word1", "BtnUnknown"}, {"word2", "BtnUnknown"}}),
              (QStringList{"word1", "word2", "word3", "word4"}));
    // The position text carries the short date of the day after day 0.
    EXPECT_TRUE(position.contains(QLocale().toString(QDate(2026, 3, 2), QLocale::ShortFormat)))
        << position.toStdString();
    // With every word of day 0 answered, both counts in message 330 are zero.
    EXPECT_EQ(today, ctx->messageText("330").arg(0).arg(0));

    setDay(1);
    // After the clock moves, the counts are refreshed by hand: 2 matches the two words forgotten
    // on day 0, and 4 matches the daily quota of new words.
    session->refreshReviewCounts();
    EXPECT_EQ(today, ctx->messageText("330").arg(2).arg(4));
    // Day 1 puts the two forgotten words before its four new ones, word5 to word8.
    EXPECT_EQ(studyDay({{"word5", "BtnUnknown"}, {"word6", "BtnVague"}}),
              (QStringList{"word1", "word2", "word5", "word6", "word7", "word8"}));

    // Day three: yesterday's forgotten word first, the Good answers of day
    // one come due after it, then today's new words.
    setDay(2);
    // Only the first and last places are fixed on day 3; the words from day 0 may fall anywhere
    // between them.
    const QStringList day3 = studyDay({});
    ASSERT_GE(day3.size(), 3);
    // word5 was answered Unknown on day 1, so it leads day 3.
    EXPECT_EQ(day3.front(), "word5");
    EXPECT_EQ(day3.mid(day3.size() - 4), (QStringList{"word9", "word10", "word11", "word12"}));
    EXPECT_TRUE(day3.contains("word3") && day3.contains("word4"));

    stats->refresh();
    int days = 0;
    // A bar counts as a day of study when any of its four answer parts is non-zero; the three days
    // studied give 3.
    for (const StatChart::Bar &b : stats->answersChart()->bars())
        days += (b.parts[0] + b.parts[1] + b.parts[2] + b.parts[3]) > 0 ? 1 : 0;
    EXPECT_EQ(days, 3);
    // The answers on later days than the word's previous one are judged.
    EXPECT_FALSE(stats->calibrationChart()->points().empty());
    EXPECT_TRUE(stats->calibrationChart()->note().contains("RMSE"));
    // Twelve is word1 to word12, every word shown across the three days.
    double due = 0;
    for (const StatChart::Bar &b : stats->dueChart()->bars())
        due += b.parts[0];
    EXPECT_EQ(due, 12); // every word answered comes due within 30 days
    double stable = 0;
    for (const StatChart::Bar &b : stats->stabilityChart()->bars())
        stable += b.parts[0];
    EXPECT_EQ(stable, 12);
    // The history is in the book's log: another program run sees the same.
    study::ReviewSession again;
    again.setDayClock(srs::DayClock(QTimeZone::utc()));
    again.load(dir.file("GRE.KM.log"));
    EXPECT_EQ(again.events().size(), session->review().events().size());
}

TEST_F(ReviewStudy, KeysOneToFourAnswerTheShownWordUnlessABoxHasTheFocus)
{
    // Recall mode makes each step wait for an answer, and the display is made active so key clicks
    // reach it.
    child<QCheckBox>(*plan, "blnRecallMode")->click();
    setDay(0);
    display->show();
    QApplication::setActiveWindow(display.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(display.get()));
    // The mini window gets the display's texts through the same signal the main window would
    // connect.
    MiniWindow mini(nullptr);
    QObject::connect(display.get(), &DisplayPage::miniTextsChanged, &mini, &MiniWindow::showTexts);
    mini.show();
    QApplication::setActiveWindow(display.get());
    // The grade of the newest event in the review log is the one the last key gave.
    const auto lastGrade = [this] { return session->review().events().back().grade; };
    // Keys and grades do not match digit for digit: 4 gives 4, 2 gives 2, 3 gives 1 and 1 gives 3.
    const std::pair<Qt::Key, int> keys[] = {{Qt::Key_4, 4}, {Qt::Key_2, 2}, {Qt::Key_3, 1}, {Qt::Key_1, 3}};
    for (const auto &[key, grade] : keys) {
        session->tick();
        session->step();
        ASSERT_TRUE(session->awaitingAnswer());
        // The strip waits too, also when it is laid out again.
        mini.hide();
        mini.show();
        EXPECT_TRUE(child<QLabel>(mini, "MiniWinShiYi")->isHidden());
        // Showing the mini window can take the activation, so the display is made active again
        // before each key.
        QApplication::setActiveWindow(display.get());
        QTest::keyClick(display.get(), key);
        EXPECT_FALSE(child<QLabel>(mini, "MiniWinShiYi")->isHidden());
        EXPECT_FALSE(session->awaitingAnswer());
        EXPECT_EQ(lastGrade(), grade);
    }
    // Digits typed into a box stay the box's.
    auto *box = new QLineEdit(display.get());
    box->show();
    box->setFocus();
    session->tick();
    session->step();
    QTest::keyClick(box, Qt::Key_1);
    EXPECT_TRUE(session->awaitingAnswer());
    EXPECT_EQ(box->text(), "1");
}

TEST_F(ReviewStudy, RetentionAndNewWordsAreStoredWithThePlan)
{
    // The retention box takes a percentage; the review session gets it as a fraction at once, so
    // 85 becomes 0.85.
    child<QSpinBox>(*plan, "SpinEditRetention")->setValue(85);
    child<QSpinBox>(*plan, "SpinEditNewWords")->setValue(7);
    EXPECT_DOUBLE_EQ(session->review().retention(), 0.85);
    // savePlan writes retention as the whole percentage and newWords as typed, which readStudyPlan
    // returns unchanged.
    plan->savePlan();
    const study::StudyPlan stored = study::readStudyPlan(ctx->planIni());
    EXPECT_EQ(stored.retention, 85);
    EXPECT_EQ(stored.newWords, 7);
    // Outside its range the retention box keeps to 70–97.
    child<QSpinBox>(*plan, "SpinEditRetention")->setValue(99);
    EXPECT_EQ(session->plan().retention, 97);
}

} // namespace
