/*
 * Runs the real main window's player on a 25-row book at a 40 ms step and checks three things:
 * rows advance in the status bar, a pause stops the player after at most one step, and quitting
 * stores the next row so a fresh start resumes there. The catalogue, plan and book are written
 * into a temporary directory before the window starts. The first window lives in an inner scope,
 * so its quit sequence has run and it is gone before the plan file is read. A second window is
 * then started on the same directory with the same fakes.
 */
#include "core/base/AppContext.h"
#include "ui/support/Child.h"
#include "support/TempDir.h"
#include "ui/support/FakeAsker.h"
#include "ui/support/FakePlatform.h"
#include "ui/support/Running.h"
#include "ui/study/DisplayPage.h"
#include "ui/study/PlanPage.h"
#include "core/study/StudySession.h"
#include "ui/base/TrackBar.h"
#include "ui/frame/StatusBar.h"

#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// The real main window with its timers at a short speed.
TEST(PlayerTimers, RowsAdvanceWithTheStatusBarAndThePositionSurvivesARestart)
{
    test::TempDir dir;
    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    test::FakePlatform fakes{asker};
    // Speed_min=20 widens the speed range so that the plan's Speed=40 can stand, which lets three
    // rows pass well inside the wait below.
    dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\n[DicName]\r\nGRE.KM=GRE\r\n"
                           "[Min_Max]\r\nSpeed_min=20\r\nSpeed_Step=10\r\n");
    // End01=25 takes the whole book, which is why the position text must end in "/25".
    dir.write("StudyPlan/_DefaultPlan.ini", "[Plan]\r\nSpeed=40\r\nEnd01=25\r\nDisplayTimes=2\r\n");
    QByteArray book;
    // Each row holds a word, a phonetic, a definition and an empty fourth column, e.g.
    // "w3\t/p/\td3\t".
    for (int r = 1; r <= 25; ++r)
        book += QString("w%1\t/p/\td%1\t\r\n").arg(r).toLatin1();
    dir.write("Data/GRE.KM", book);

    QString stoppedAt;
    {
        AppContext ctx(dir.path());
        auto win = fakes.start(ctx);
        win->show();
        // The test starts from the plan page so the next check shows that play itself switches to
        // the display page.
        test::child<QTabWidget>(*win, "PageControl")->setCurrentIndex(int(Page::Plan));
        study::StudySession &session = win.app().session();
        session.play();
        EXPECT_EQ(test::child<QTabWidget>(*win, "PageControl")->currentIndex(), int(Page::Display));
        EXPECT_EQ(win->status()->book(), "GRE");
        // Rows 1 to 25 in order, one every 40 ms.
        auto shown = [&win] { return win->status()->position().section('/', 0, 0).toInt(); };
        // QTRY keeps the event loop running, so the step timer fires; three rows at 40 ms each
        // take about 120 ms against a 3000 ms limit.
        QTRY_VERIFY_WITH_TIMEOUT(shown() >= 3, 3000);
        EXPECT_TRUE(win->status()->position().endsWith("/25"));
        EXPECT_EQ(win->status()->playerState(), QString::fromUtf8("自动浏览"));

        session.pause();
        EXPECT_EQ(win->status()->playerState(), QString::fromUtf8("暂停"));
        // At most the step already armed still runs; then the player stands still.
        QTest::qWait(150);
        // Two samples 150 ms apart must match, which shows that no further step fired after the
        // pause.
        stoppedAt = win->status()->position();
        QTest::qWait(150);
        EXPECT_EQ(win->status()->position(), stoppedAt);
        EXPECT_FALSE(session.running());
        // The row read from the status bar is the one on the main label, which carries three
        // trailing blanks.
        EXPECT_EQ(test::child<QLabel>(*win, "StandWinEnu")->text(), QString("w%1   ").arg(shown()));

        // The asker's single queued answer confirms the quit question, and any error reported
        // during the run fails the test.
        asker->answers = {true};
        win.app().exitSequence().quit();
        EXPECT_TRUE(asker->errors.isEmpty()) << asker->errors.join("\n").toStdString();
    }
    // The plan stores the row after the one last shown: a stop at "7/25" must leave From01=8 in
    // the file.
    const int shownRow = stoppedAt.section('/', 0, 0).toInt();
    EXPECT_TRUE(dir.read("StudyPlan/_DefaultPlan.ini").contains(QString("From01=%1").arg(shownRow + 1).toLatin1()));

    AppContext ctx(dir.path());
    auto again = fakes.start(ctx);
    // A fresh start reads the stored row into the start slider and the stored 40 ms into the speed
    // slider.
    EXPECT_EQ(test::child<TrackBar>(*again, "start_Pos")->value(), shownRow + 1);
    EXPECT_EQ(test::child<TrackBar>(*again, "Speed")->value(), 40);
}

} // namespace
