// The window's form as a view of the study session: every entry goes
// through the session, and the window, its check marks, the title display
// and the tray menu follow the session whoever changed it.
#include "core/study/StudySession.h"
#include "ui/app/FrameFixture.h"
#include "ui/frame/MiniWindow.h"
#include "ui/frame/TitleDisplay.h"
#include "ui/frame/WindowModes.h"
#include "ui/support/Child.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace tarvel;
using tarvel::test::FrameFixture;
using study::DisplayMode;

namespace {

constexpr CaptionWriter::WindowId kOther = 0x2a00009;

bool showsStrip(MainWindow &win)
{
    return win.windowFlags().testFlag(Qt::FramelessWindowHint)
           && test::child<QWidget>(win, "miniWin")->isVisibleTo(&win)
           && !test::child<QWidget>(win, "NormalWin")->isVisibleTo(&win);
}

bool showsStandard(MainWindow &win)
{
    return !win.windowFlags().testFlag(Qt::FramelessWindowHint)
           && !test::child<QWidget>(win, "miniWin")->isVisibleTo(&win)
           && test::child<QWidget>(win, "NormalWin")->isVisibleTo(&win) && !win.menuBar()->isHidden();
}

// A key as the user types it: through the window's shortcuts.
void press(MainWindow &win, Qt::Key key)
{
    test::typeKey(&win, key);
}

int currentPage(MainWindow &win)
{
    return test::child<QTabWidget>(win, "PageControl")->currentIndex();
}

} // namespace

// Each way into the entry editor, from each form the window can have: the
// editor's page in the standard window, back from minimized, with the title
// display ended.
TEST_F(FrameFixture, EveryEditorEntryFromEveryFormGivesTheStandardWindow)
{
    fakes.captions->windows[kOther] = {QStringLiteral("xterm"), false};
    fakes.captions->active = kOther;
    auto win = start();
    win->show();
    study::StudySession &session = win.app().session();
    const std::pair<const char *, std::function<void()>> forms[] = {
        {"title over standard", [&] { test::child<QToolButton>(*win, "OutlookButton6")->click(); }},
        {"title over the strip",
         [&] {
             press(*win, Qt::Key_F2);
             press(*win, Qt::Key_F3);
         }},
        {"strip", [&] { act(*win, "tbGoMiniWin")->trigger(); }},
        {"title from the tray menu", [&] { act(*win, "mnShowOnWinTitle")->trigger(); }},
    };
    const std::pair<const char *, std::function<void()>> entries[] = {
        {"F6", [&] { press(*win, Qt::Key_F6); }},
        {"mnEditDic", [&] { act(*win, "mnEditDic")->trigger(); }},
        {"mnModifyData", [&] { act(*win, "mnModifyData")->trigger(); }},
        {"OutlookButton9_", [&] { test::child<QToolButton>(*win, "OutlookButton9_")->click(); }},
    };
    for (const auto &[formName, enterForm] : forms) {
        for (const auto &[entryName, openEditor] : entries) {
            const std::string name = std::string(formName) + " / " + entryName;
            test::child<QToolButton>(*win, "OutlookButton8")->click(); // another page first
            enterForm();
            ASSERT_NE(session.mode(), DisplayMode::Standard) << name;
            openEditor();
            EXPECT_EQ(session.mode(), DisplayMode::Standard) << name;
            EXPECT_TRUE(showsStandard(*win)) << name;
            EXPECT_FALSE(win->isMinimized()) << name;
            EXPECT_FALSE(act(*win, "mnShowMiniWin")->isChecked()) << name;
            EXPECT_FALSE(win.app().titleDisplay().running()) << name;
            EXPECT_EQ(fakes.captions->text(kOther), "xterm") << name;
            EXPECT_EQ(currentPage(*win), int(Page::Editor)) << name;
        }
    }
}

// The lead's pages and any other owner change the form through the session
// alone: the window, the check marks, the title display and the tray menu's
// first item follow.
TEST_F(FrameFixture, TheWindowAndItsCheckMarksFollowTheSession)
{
    dir.write("Lang/Test.ini", "[MainWin]\r\nN7=Back\r\ntbGoMiniWin=Mini\r\n");
    setup("[UI]\r\nUI_Face=\\Lang\\Test.ini\r\n[Position]\r\nLeft=40\r\nTop=50\r\nWidth=700\r\nHeight=500\r\n");
    fakes.captions->windows[kOther] = {QStringLiteral("xterm"), false};
    fakes.captions->active = kOther;
    auto win = start();
    win->show();
    act(*win, "tbNext")->trigger();
    study::StudySession &session = win.app().session();
    const QRect normal = win->geometry();

    session.toggleFullScreen();
    EXPECT_TRUE(win->isFullScreen());
    EXPECT_TRUE(act(*win, "mnFullScreen")->isChecked());
    EXPECT_TRUE(act(*win, "btnFullScreen")->isChecked());
    // The strip ends full screen first, and comes with its check mark.
    session.enterMode(DisplayMode::Mini);
    EXPECT_FALSE(win->isFullScreen());
    EXPECT_FALSE(act(*win, "mnFullScreen")->isChecked());
    EXPECT_FALSE(act(*win, "btnFullScreen")->isChecked());
    EXPECT_TRUE(showsStrip(*win));
    EXPECT_TRUE(act(*win, "mnShowMiniWin")->isChecked());
    EXPECT_EQ(act(*win, "N7")->text(), "Back");
    // No full screen in the strip, from any of its commands.
    press(*win, Qt::Key_F11);
    act(*win, "mnFullScreen")->trigger();
    act(*win, "btnFullScreen")->trigger();
    EXPECT_FALSE(act(*win, "mnFullScreen")->isChecked());
    EXPECT_FALSE(act(*win, "btnFullScreen")->isChecked());
    EXPECT_TRUE(showsStrip(*win));

    // The title display over the strip keeps the strip's check mark.
    session.enterMode(DisplayMode::WindowTitle);
    EXPECT_TRUE(win->isMinimized());
    EXPECT_TRUE(win.app().titleDisplay().running());
    EXPECT_TRUE(act(*win, "mnShowMiniWin")->isChecked());
    win.app().titleDisplay().step();
    EXPECT_NE(fakes.captions->text(kOther), "xterm");
    // The standard-window entry of the navigation ends it: the window comes
    // back as the strip it was.
    test::child<QToolButton>(*win, "OutlookButton4")->click();
    EXPECT_EQ(session.mode(), DisplayMode::Mini);
    EXPECT_FALSE(win->isMinimized());
    EXPECT_FALSE(win.app().titleDisplay().running());
    EXPECT_EQ(fakes.captions->text(kOther), "xterm");
    EXPECT_TRUE(showsStrip(*win));

    session.enterMode(DisplayMode::Standard);
    EXPECT_TRUE(showsStandard(*win));
    EXPECT_FALSE(act(*win, "mnShowMiniWin")->isChecked());
    EXPECT_EQ(act(*win, "N7")->text(), "Mini");
    EXPECT_EQ(win->geometry(), normal);
}

// Every way to the strip and back is the session's one toggle: the strip's
// return button, the tray menu's first item and the navigation's button
// leave the strip however it was entered.
TEST_F(FrameFixture, StripEntriesAndExitsAreOneToggle)
{
    auto win = start();
    win->show();
    const std::pair<const char *, std::function<void()>> toggles[] = {
        {"F2", [&] { press(*win, Qt::Key_F2); }},
        {"mnShowMiniWin", [&] { act(*win, "mnShowMiniWin")->trigger(); }},
        {"tbGoMiniWin", [&] { act(*win, "tbGoMiniWin")->trigger(); }},
        {"OutlookButton5", [&] { test::child<QToolButton>(*win, "OutlookButton5")->click(); }},
        {"N7", [&] { act(*win, "N7")->trigger(); }},
        {"mini_tbReturnNormal", [&] { act(*win, "mini_tbReturnNormal")->trigger(); }},
    };
    bool strip = false;
    // Each command in turn, so that each both enters and leaves.
    for (int round = 0; round < 2; ++round) {
        for (const auto &[name, toggle] : toggles) {
            if (!strip && std::string(name) == "mini_tbReturnNormal")
                continue; // the strip's own button is not shown outside it
            toggle();
            strip = !strip;
            EXPECT_EQ(win.app().session().mode(), strip ? DisplayMode::Mini : DisplayMode::Standard) << name;
            EXPECT_EQ(showsStrip(*win), strip) << name;
            EXPECT_EQ(act(*win, "mnShowMiniWin")->isChecked(), strip) << name;
        }
    }
}

// The first click of a double-click marks the word; the release that ends
// the double-click is no second click, on the strip as on the display.
TEST_F(FrameFixture, ADoubleClickOnTheStripsWordMarksItOnce)
{
    auto win = start();
    win->show();
    act(*win, "tbNext")->trigger();
    ASSERT_FALSE(test::child<QLabel>(*win, "StandWinEnu")->text().trimmed().isEmpty());
    press(*win, Qt::Key_F2);
    auto *mini = test::child<MiniWindow>(*win, "miniWin");
    auto *label = test::child<QLabel>(*win, "MiniWinEnu");
    QSignalSpy clicks(mini, &MiniWindow::wordClicked);
    const QPoint at(3, 3);
    // As the window system delivers it: press, release, press, double-click,
    // release.
    QTest::mousePress(label, Qt::LeftButton, {}, at);
    QTest::mouseRelease(label, Qt::LeftButton, {}, at);
    QTest::mousePress(label, Qt::LeftButton, {}, at);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), label->mapToGlobal(QPointF(at)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &dbl);
    QTest::mouseRelease(label, Qt::LeftButton, {}, at);
    EXPECT_EQ(clicks.size(), 1);
    // One record in the user dictionary.
    EXPECT_TRUE(dir.read("MyDic.KM").contains("abate\t/a/\tx\t1\r\n")) << dir.read("MyDic.KM").toStdString();
    // A click after it is a click of its own.
    QTest::mouseClick(label, Qt::LeftButton, {}, at);
    EXPECT_EQ(clicks.size(), 2);
    EXPECT_TRUE(dir.read("MyDic.KM").contains("abate\t/a/\tx\t2\r\n")) << dir.read("MyDic.KM").toStdString();
}

// A start in the strip is one change of the session; the strip is shaped
// again once the window is shown.
TEST_F(FrameFixture, AStartInTheStripIsTheSessionsStripWhenShown)
{
    setup("[Layout]\r\nShowMiniWin=1\r\n[Position]\r\nAlign=1\r\nWidth=700\r\nHeight=680\r\n");
    auto win = start();
    EXPECT_EQ(win.app().session().mode(), DisplayMode::Mini);
    win->show();
    QApplication::processEvents();
    EXPECT_TRUE(showsStrip(*win));
    const QRect work = win->screen()->availableGeometry();
    EXPECT_EQ(win->geometry(), QRect(work.left(), work.bottom() + 1 - 22, work.width(), 22));
    press(*win, Qt::Key_F2);
    EXPECT_TRUE(showsStandard(*win));
    EXPECT_EQ(win->size(), QSize(700, 680));
}
