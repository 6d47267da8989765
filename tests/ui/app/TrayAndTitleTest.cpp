/*
 * Tests how the main window works with the tray icon, the taskbar button and the title display,
 * using the fakes the fixture provides. Each test starts the window from the fixture's temporary
 * installation and drives it with menu actions, tool-button clicks, typed keys or fake tray
 * clicks. It then reads the state the fakes recorded and the study session's mode. The title
 * display writes the shown word into another window's caption through the fake caption writer. The
 * tests call step() by hand instead of waiting on its timer, and check that the earlier caption
 * comes back when the display ends.
 */
#include "core/study/StudySession.h"
#include "ui/app/FrameFixture.h"
#include "ui/frame/TitleDisplay.h"
#include "core/study/StudySession.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <QMenu>

using namespace tarvel;
using tarvel::test::FrameFixture;

namespace {

// Walks the menu's actions in order and returns the first whose object name matches, or null so
// callers can assert that the entry exists.
QAction *entry(QMenu *menu, const char *name)
{
    for (QAction *a : menu->actions())
        if (a->objectName() == QLatin1String(name))
            return a;
    return nullptr;
}

} // namespace

TEST_F(FrameFixture, TrayIconShowsFromStartUpWithAMenuThatDrivesThePlayer)
{
    auto win = start();
    win->show();
    ASSERT_TRUE(fakes.tray->shown);
    EXPECT_TRUE(fakes.tray->hasIcon);
    EXPECT_FALSE(fakes.tray->tip.isEmpty());
    // Asserted rather than expected, because entry() below walks this menu's actions and would
    // dereference a null menu.
    ASSERT_TRUE(fakes.tray->menu);
    // A menu of its own: a menu bar or tool button showing the mini menu
    // does not take the tray's away.
    EXPECT_NE(fakes.tray->menu.data(), test::child<QMenu>(*win, "PopupMenuMini"));

    QAction *play = entry(fakes.tray->menu, "N2");
    QAction *pause = entry(fakes.tray->menu, "N3");
    ASSERT_TRUE(play && pause);
    EXPECT_TRUE(play->isEnabled());
    play->trigger();
    EXPECT_TRUE(win.app().session().running());
    pause->trigger();
    EXPECT_FALSE(win.app().session().running());
    for (const char *name : {"N7", "mnShowOnWinTitle", "N4", "N5", "N8"})
        EXPECT_TRUE(entry(fakes.tray->menu, name)) << name;
}

TEST_F(FrameFixture, LeftClickOnTheTrayBringsTheWindowBackAsItWas)
{
    auto win = start();
    win->show();
    win->showMinimized();
    ASSERT_TRUE(win->isMinimized());
    fakes.tray->click();
    EXPECT_FALSE(win->isMinimized());
    EXPECT_TRUE(win->isVisible());

    // A maximized window comes back maximized, a hidden one is shown.
    win->showMaximized();
    // OR-ing the minimized flag onto the current state keeps Qt::WindowMaximized set, so the tray
    // click is expected to restore the maximized form rather than the normal one.
    win->setWindowState(win->windowState() | Qt::WindowMinimized);
    fakes.tray->click();
    EXPECT_FALSE(win->isMinimized());
    EXPECT_TRUE(win->isMaximized());
    win->hide();
    fakes.tray->click();
    EXPECT_TRUE(win->isVisible());
}

TEST_F(FrameFixture, TaskbarButtonIsOffWhileTheTrayIconShowsAndBackAfterALeftClick)
{
    auto win = start();
    win->show();
    EXPECT_EQ(fakes.taskbar->shown, false);
    fakes.tray->click();
    EXPECT_EQ(fakes.taskbar->shown, true);
    // Each switch between the standard and the mini window takes it off again.
    act(*win, "mnShowMiniWin")->trigger();
    EXPECT_EQ(fakes.taskbar->shown, false);
    fakes.tray->click();
    // The tray click restored the button, and switching back out of the mini window removes it
    // once more, so the removal happens in both directions, not just into the mini window.
    act(*win, "mnShowMiniWin")->trigger();
    EXPECT_EQ(fakes.taskbar->shown, false);
}

TEST_F(FrameFixture, WithoutANotificationAreaTheTaskbarButtonStays)
{
    // With no notification area reported by the fake tray, the window must keep its taskbar
    // button, both at start and after a mode switch.
    fakes.tray->host = false;
    auto win = start();
    win->show();
    EXPECT_EQ(fakes.taskbar->shown, true);
    act(*win, "mnShowMiniWin")->trigger();
    EXPECT_EQ(fakes.taskbar->shown, true);
}

TEST_F(FrameFixture, FirstMenuItemLeadsIntoOrOutOfTheMiniWindow)
{
    // The test language file gives N7 and tbGoMiniWin different captions, "Back" and "Mini", so
    // each text check can tell which way the item currently leads.
    dir.write("Lang/Test.ini", "[MainWin]\r\nN7=Back\r\ntbGoMiniWin=Mini\r\n");
    setup("[UI]\r\nUI_Face=\\Lang\\Test.ini\r\n");
    auto win = start();
    win->show();
    QAction *n7 = act(*win, "N7");
    EXPECT_EQ(n7->text(), "Mini");
    const QIcon intoMini = n7->icon();
    n7->trigger();
    ASSERT_TRUE(act(*win, "mnShowMiniWin")->isChecked());
    EXPECT_EQ(n7->text(), "Back");
    // Comparing cache keys checks that the icon changed as well as the text.
    EXPECT_NE(n7->icon().cacheKey(), intoMini.cacheKey());
    n7->trigger();
    EXPECT_FALSE(act(*win, "mnShowMiniWin")->isChecked());
    EXPECT_EQ(n7->text(), "Mini");

    // Started in the mini window, it leads back from the start.
    win.reset();
    setup("[UI]\r\nUI_Face=\\Lang\\Test.ini\r\n[Layout]\r\nShowMiniWin=1\r\n");
    win = start();
    EXPECT_EQ(act(*win, "N7")->text(), "Back");
}

TEST_F(FrameFixture, TrayIconGoesWithTheWindow)
{
    auto win = start();
    win->show();
    ASSERT_TRUE(fakes.tray->shown);
    win.app().exitSequence().saveAndClose();
    EXPECT_FALSE(fakes.tray->shown);
}

namespace {

// Id under which the fake caption writer stores a foreign window; the tests make it the active
// window so the title display writes its caption.
constexpr CaptionWriter::WindowId kOther = 0x2a00007;

} // namespace

TEST_F(FrameFixture, F3MinimizesAndWritesTheShownWordIntoTheWindowInFront)
{
    fakes.captions->windows[kOther] = {QStringLiteral("xterm"), false};
    fakes.captions->active = kOther;
    auto win = start();
    win->show();
    // The display's labels, padded as the display pads them.
    test::child<QLabel>(*win, "StandWinEnu")->setText(QStringLiteral("abate   "));
    test::child<QLabel>(*win, "StandWinShiYi")->setText(QStringLiteral(u"减轻  "));

    // Typed through the window's shortcuts, F3 both minimizes the window and switches the session
    // into the window-title mode.
    test::typeKey(win.get(), Qt::Key_F3);
    EXPECT_TRUE(win->isMinimized());
    EXPECT_EQ(win.app().session().mode(), study::DisplayMode::WindowTitle);
    ASSERT_TRUE(win.app().titleDisplay().running());
    // Only a lower bound on the timer interval is asserted; the test then calls step() itself.
    EXPECT_GE(win.app().titleDisplay().interval(), TitleDisplay::kMinInterval);
    win.app().titleDisplay().step();
    // With the padded labels above, the step writes the word, two spaces, the meaning, three
    // spaces, ---, two spaces and the old caption in curly quotes. The labels' trailing spaces do
    // not carry into the caption.
    EXPECT_EQ(fakes.captions->text(kOther), QStringLiteral(u"abate  减轻   ---  “xterm”"));

    // The standard window entry stops it and gives the caption back.
    test::child<QToolButton>(*win, "OutlookButton4")->click();
    EXPECT_FALSE(win.app().titleDisplay().running());
    // The caption is stored together with a flag, and both must come back as they were before the
    // display started.
    EXPECT_EQ(fakes.captions->windows[kOther], (CaptionWriter::Caption{QStringLiteral("xterm"), false}));
}

TEST_F(FrameFixture, TitleDisplayEndsWithTheMiniSwitchAndAtExit)
{
    fakes.captions->windows[kOther] = {QStringLiteral("xterm"), true};
    fakes.captions->active = kOther;
    auto win = start();
    win->show();
    test::child<QLabel>(*win, "StandWinEnu")->setText(QStringLiteral("abate"));
    // OutlookButton6 enters the title display, and step() writes the caption once, so the switch
    // below has a marked caption to give back.
    test::child<QToolButton>(*win, "OutlookButton6")->click();
    win.app().titleDisplay().step();
    ASSERT_NE(fakes.captions->text(kOther), "xterm");

    // The menu item in title mode: the switch first (back from minimized,
    // into the strip), then the title display again.
    act(*win, "mnShowOnWinTitle")->trigger();
    EXPECT_TRUE(act(*win, "mnShowMiniWin")->isChecked());
    EXPECT_TRUE(win.app().titleDisplay().running());
    EXPECT_EQ(win.app().session().mode(), study::DisplayMode::WindowTitle);
    // The switch gave the caption back; the new run marks it again.
    EXPECT_EQ(fakes.captions->writes, 2);
    win.app().titleDisplay().step();
    EXPECT_NE(fakes.captions->text(kOther), "xterm");

    win.app().exitSequence().saveAndClose();
    EXPECT_FALSE(win.app().titleDisplay().running());
    // Exiting ends the display and puts the foreign window's caption back.
    EXPECT_EQ(fakes.captions->text(kOther), "xterm");
}

TEST_F(FrameFixture, WithoutWritableCaptionsTheTitleDisplayIsOfferedWithItsReason)
{
    fakes.captions->isAvailable = false;
    auto win = start();
    win->show();
    auto *button = test::child<QToolButton>(*win, "OutlookButton6");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->toolTip().isEmpty());
    EXPECT_FALSE(act(*win, "mnShowOnWinTitle")->isEnabled());
    // F3 is typed as well, to check the shortcut is inert: the window stays up and the session
    // keeps its mode.
    test::typeKey(win.get(), Qt::Key_F3);
    EXPECT_FALSE(win->isMinimized());
    EXPECT_FALSE(win.app().titleDisplay().running());
    EXPECT_NE(win.app().session().mode(), study::DisplayMode::WindowTitle);
}
