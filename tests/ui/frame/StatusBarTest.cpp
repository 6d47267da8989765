/*
 * Tests StatusBar, which keeps separate panels for the book, the player, the pointer position, a
 * message and the last mark. A message either lasts until it is replaced or withdrawn, or ends
 * when a QTimer named StatusMessageTimer fires. The tests fire that timer directly through
 * test::fireTimer instead of waiting. One test uses a full window and checks that long texts are
 * cut to the bar. The last runs the whole frame and checks that no writer overwrites another's
 * panel.
 */
#include "ui/frame/StatusBar.h"

#include "ui/app/FrameFixture.h"
#include "ui/study/DisplayPage.h"
#include "core/study/StudySession.h"
#include "ui/support/Child.h"
#include "ui/support/FireTimer.h"

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// Takes FrameFixture's setup, directory and start under a suite name of its own.
struct StatusBarInWindow : test::FrameFixture {};

// Finds the bar's message timer by object name so a test can read its interval and fire it.
QTimer &messageTimer(const StatusBar &bar)
{
    auto *timer = bar.findChild<QTimer *>(QStringLiteral("StatusMessageTimer"));
    EXPECT_NE(timer, nullptr);
    return *timer;
}

// Sends a button-less mouse move straight to the widget: pos is in the widget's coordinates, and
// the global point is derived from it with mapToGlobal.
void moveMouse(QWidget *over, QPoint pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, over->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(over, &move);
}

} // namespace

TEST(StatusBar, AMessageOutlastsPointerMovesUntilItsTimeIsUp)
{
    StatusBar bar;
    bar.setMessage(QStringLiteral("Could not read: CET"), StatusBar::kWarningTimeout);
    // Five pointer updates leave the last position, x = 600 + 4 = 604.
    for (int x = 0; x < 5; ++x)
        bar.setPointerPosition(QPoint(600 + x, 452));
    EXPECT_EQ(bar.message(), "Could not read: CET");
    // The pointer panel's format is "x N, y M " with a trailing space.
    EXPECT_EQ(bar.pointerPosition(), "x 604, y 452 ");
    QTimer &timer = messageTimer(bar);
    // The timer's interval is the timeout the message was given; intervalAsDuration is converted
    // to milliseconds to compare it with the constant.
    EXPECT_EQ(std::chrono::milliseconds(timer.intervalAsDuration()), StatusBar::kWarningTimeout);

    // Firing the timer clears only the message; the pointer panel keeps its text.
    test::fireTimer(timer);
    EXPECT_EQ(bar.message(), "");
    EXPECT_EQ(bar.pointerPosition(), "x 604, y 452 ");
}

TEST(StatusBar, ALaterMessageReplacesTheEarlierAndBringsItsOwnTime)
{
    using std::chrono::milliseconds;
    // Each case gives the first and second messages a timeout, where kUntilReplaced means no
    // timeout at all.
    const struct {
        const char *name;
        milliseconds first;
        milliseconds second;
    } cases[] = {
        {"a timed message, then a lasting one: the first one's time ends nothing", StatusBar::kWarningTimeout,
         StatusBar::kUntilReplaced},
        {"a lasting message, then a timed one", StatusBar::kUntilReplaced, StatusBar::kWarningTimeout},
        {"two timed messages: the time starts again", milliseconds(3000), StatusBar::kWarningTimeout},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StatusBar bar;
        bar.setMessage(QStringLiteral("first"), c.first);
        bar.setMessage(QStringLiteral("second"), c.second);
        EXPECT_EQ(bar.message(), "second");
        // The earlier message's writer takes back its own message only.
        bar.withdrawMessage(QStringLiteral("first"));
        EXPECT_EQ(bar.message(), "second");

        QTimer &timer = messageTimer(bar);
        // A lasting message leaves the timer stopped, so only withdrawing it clears it.
        if (c.second == StatusBar::kUntilReplaced) {
            EXPECT_FALSE(timer.isActive());
            bar.withdrawMessage(QStringLiteral("second"));
            EXPECT_EQ(bar.message(), "");
        } else {
            // In the two-timed case the first message's 3000 ms are dropped and the interval is
            // the second message's timeout.
            EXPECT_EQ(std::chrono::milliseconds(timer.intervalAsDuration()), c.second);
            test::fireTimer(timer);
            EXPECT_EQ(bar.message(), "");
        }
    }
}

TEST(StatusBar, ALongMessageIsCutAtTheBarAndNeverWidensTheWindow)
{
    // The same window without texts and with long ones.
    QMainWindow plain;
    // A window with an empty status bar gives the minimum width the bar must not raise.
    plain.setStatusBar(new StatusBar);
    QMainWindow window;
    auto *bar = new StatusBar;
    window.setStatusBar(bar);
    for (QMainWindow *w : {&plain, &window}) {
        w->resize(761, 540);
        w->show();
    }
    // A leading markup fragment followed by 20 repeats of a phrase, far wider than the 761-pixel
    // window.
    const QString text = QStringLiteral("<b>x</b> ") + QString(QStringLiteral("could not read CET.KM, ")).repeated(20);
    bar->setBook(QStringLiteral("GRE"));
    bar->setPointerPosition(QPoint(662, 452));
    bar->setMessage(text, StatusBar::kWarningTimeout);
    bar->setLastMark(text);
    QApplication::processEvents();

    // The long message and last mark leave the window's minimum width as it is without them.
    EXPECT_EQ(window.minimumSizeHint().width(), plain.minimumSizeHint().width());
    EXPECT_EQ(window.width(), 761);
    // The window can still shrink to 300 pixels wide.
    window.resize(300, 540);
    EXPECT_EQ(window.width(), 300);
    window.resize(761, 540);
    QApplication::processEvents();

    // The long texts are cut, the message keeps a good part of the bar and
    // the short texts beside them are whole.
    EXPECT_EQ(test::child<StatusPanel>(*bar, QStringLiteral("StatusPanel0"))->text(), "GRE");
    EXPECT_EQ(test::child<StatusPanel>(*bar, QStringLiteral("StatusPointer"))->text(), "x 662, y 452 ");
    auto *shown = test::child<StatusPanel>(*bar, QStringLiteral("StatusMessage"));
    EXPECT_EQ(bar->message(), text);
    // QChar(0x2026) is the ellipsis character, which ends the cut text.
    EXPECT_TRUE(shown->text().endsWith(QChar(0x2026))) << shown->text().toStdString();
    // More than a third of the window, that is, wider than 253 pixels.
    EXPECT_GT(shown->width(), 761 / 3);
    // The whole text is its tool tip, as text.
    EXPECT_TRUE(shown->toolTip().contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;"))) << shown->toolTip().toStdString();
}

// The player's texts, the pointer position and a message each keep their
// own place in the window: moving the mouse overwrote the player's speed and
// level and any warning.
TEST_F(StatusBarInWindow, EveryWriterOfTheStatusBarKeepsItsOwnPlace)
{
    // Makes the frame read books from Data.
    setup("[Dic]\r\nDicPath=Data\r\n");
    // Of the level the default plan shows.
    dir.write("Data/GRE.KM", "abate\t/a/\tx\t0\r\n");
    dir.write("StudyPlan/_DefaultPlan.ini", "[Plan]\r\nDefaultBook=GRE.KM\r\n[MyDic]\r\nFileName=my.km\r\n");
    auto win = start();
    win->show();
    StatusBar *bar = win->status();
    ASSERT_EQ(bar, win->statusBar());
    study::StudySession &session = win.app().session();
    // Playing, stepping, pausing and marking fill the player's panels.
    session.play();
    session.step();
    session.pause();
    session.mark();
    const auto player = [bar] {
        return QStringList{bar->book(),  bar->playerState(),   bar->position(),
                           bar->order(), bar->speedAndLevel(), bar->lastMark()};
    };
    const QStringList before = player();
    // Places 0, 1, 2, 4 and 5 are the book, the state, the position, the speed and level, and the
    // last mark; the order at place 3 is not required to be filled.
    for (const int place : {0, 1, 2, 4, 5})
        EXPECT_FALSE(before[place].isEmpty()) << place;

    bar->setMessage(QStringLiteral("not found"), StatusBar::kWarningTimeout);
    moveMouse(test::child<QFrame>(*win, "DisplayScreen"), QPoint(66, 45));
    // The pointer panel follows the last widget the mouse moved over, in that widget's
    // coordinates: 12 and 8 over TabSheet1.
    moveMouse(test::child<QWidget>(*win, "TabSheet1"), QPoint(12, 8));

    EXPECT_EQ(player(), before);
    EXPECT_EQ(bar->message(), "not found");
    EXPECT_EQ(bar->pointerPosition(), "x 12, y 8 ");
}
