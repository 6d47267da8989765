// The function keys are the commands' own shortcuts: shown in the menus,
// one command each, and working while the menu bar is hidden.
#include "core/study/StudySession.h"
#include "ui/app/FrameFixture.h"
#include "ui/frame/OutlookBar.h"
#include "ui/support/Child.h"

#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabWidget>

#include <map>

using namespace tarvel;
using tarvel::test::FrameFixture;

namespace {

struct Key {
    Qt::Key key;
    const char *action;
    bool menuItem; // shown in a menu of the menu bar
};

const Key kKeys[] = {
    {Qt::Key_F1, "AboutHeaderKey", false}, {Qt::Key_F2, "mnShowMiniWin", true},
    {Qt::Key_F3, "TitleDisplayKey", false}, {Qt::Key_F4, "mnBorelDic", true},
    {Qt::Key_F5, "mnDicBrowse", true},      {Qt::Key_F6, "mnEditDic", true},
    {Qt::Key_F7, "mnOptions", true},        {Qt::Key_F11, "mnFullScreen", true},
};

bool inMenuBar(MainWindow &win, QAction *action)
{
    for (QAction *top : win.menuBar()->actions()) {
        if (top->menu() && top->menu()->actions().contains(action))
            return true;
    }
    return false;
}

} // namespace

TEST_F(FrameFixture, EachFunctionKeyTriggersItsCommandOnceAndShowsInItsMenu)
{
    fakes.captions->windows[0x2a00001] = {QStringLiteral("xterm"), false};
    fakes.captions->active = 0x2a00001;
    auto win = start();
    win->show();
    for (const Key &k : kKeys) {
        QAction *action = act(*win, k.action);
        ASSERT_NE(action, nullptr) << k.action;
        EXPECT_EQ(action->shortcut(), QKeySequence(k.key)) << k.action;
        EXPECT_EQ(inMenuBar(*win, action), k.menuItem) << k.action;
        // Back to the standard window, not minimized, for the next key.
        win.app().session().enterMode(study::DisplayMode::Standard);
        win->showNormal();
        QSignalSpy triggered(action, &QAction::triggered);
        test::typeKey(test::child<QLineEdit>(*win, "Input"), k.key);
        EXPECT_EQ(triggered.size(), 1) << k.action;
        if (win->isFullScreen())
            win.app().session().toggleFullScreen();
    }
}

TEST_F(FrameFixture, NoTwoCommandsShareAKey)
{
    // Qt runs neither of two commands with the same shortcut.
    auto win = start();
    std::map<QString, QString> owner;
    for (QAction *a : win->findChildren<QAction *>()) {
        if (a->shortcut().isEmpty())
            continue;
        const auto [at, added] = owner.emplace(a->shortcut().toString(), a->objectName());
        EXPECT_TRUE(added) << a->shortcut().toString().toStdString() << ": " << at->second.toStdString() << ", "
                           << a->objectName().toStdString();
    }
}

TEST_F(FrameFixture, KeysWorkWhileTheMenuBarIsHidden)
{
    auto win = start();
    win->show();
    act(*win, "PM_HideMenu")->trigger();
    ASSERT_TRUE(win->menuBar()->isHidden());
    test::typeKey(win.get(), Qt::Key_F5);
    EXPECT_EQ(test::child<QTabWidget>(*win, "PageControl")->currentIndex(), int(Page::Browse));
    // In the strip, the same key brings the standard window back.
    test::typeKey(win.get(), Qt::Key_F2);
    ASSERT_EQ(win.app().session().mode(), study::DisplayMode::Mini);
    test::typeKey(win.get(), Qt::Key_F2);
    EXPECT_EQ(win.app().session().mode(), study::DisplayMode::Standard);
}

TEST_F(FrameFixture, F1OpensTheAboutHeader)
{
    auto win = start();
    win->show();
    test::typeKey(win.get(), Qt::Key_F1);
    EXPECT_EQ(test::child<OutlookBar>(*win, "mxQuickBar")->activeHeader(), test::outlookHeader(*win, 5));
}
