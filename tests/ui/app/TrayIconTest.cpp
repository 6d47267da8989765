/*
 * Tests the tray icon against the main window. It appears at start with an icon, a tip and a menu
 * of its own, and that menu's play and pause entries start and stop the study controller. A left
 * click restores the window in its former state, and closing through the mini window's close
 * handler hides the icon. The checks read the fake tray the fixture provides.
 */
#include "ui/app/FrameFixture.h"
#include "ui/study/StudyController.h"

#include <QMenu>

using namespace tarvel;
using tarvel::test::FrameFixture;

namespace {

// Returns the first action in menu order whose object name matches, or null so the caller can
// assert on it.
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
    ASSERT_TRUE(fakes.tray->menu);
    // A menu of its own: a menu bar or tool button showing the mini menu
    // does not take the tray's away.
    EXPECT_NE(fakes.tray->menu.data(), test::child<QMenu>(*win, "PopupMenuMini"));

    QAction *play = entry(fakes.tray->menu, "N2");
    QAction *pause = entry(fakes.tray->menu, "N3");
    ASSERT_TRUE(play && pause);
    EXPECT_TRUE(play->isEnabled());
    play->trigger();
    EXPECT_TRUE(win->studyController()->isRunning());
    pause->trigger();
    EXPECT_FALSE(win->studyController()->isRunning());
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
    // Adding the minimized flag keeps the maximized bit, so the click has to restore the maximized
    // form.
    win->setWindowState(win->windowState() | Qt::WindowMinimized);
    fakes.tray->click();
    EXPECT_FALSE(win->isMinimized());
    EXPECT_TRUE(win->isMaximized());
    win->hide();
    fakes.tray->click();
    EXPECT_TRUE(win->isVisible());
}

TEST_F(FrameFixture, TrayIconGoesWithTheWindow)
{
    auto win = start();
    win->show();
    ASSERT_TRUE(fakes.tray->shown);
    // The close handler is called directly rather than through a button click.
    win->MiniBtnCloseClick();
    EXPECT_FALSE(fakes.tray->shown);
}
