/*
 * Drives the main window's frame through FrameFixture. Most tests write a Setup.ini fragment with
 * setup(), start a window with start(), act through named actions, keys, mouse events or the
 * modes() object, and then check widgets and the values read back from ctx->setupIni(). Tests with
 * case tables call setup() and start() again for each case, because the stored page is read when
 * the window starts. StoredWindowState and ScreenEdgeDocking keep one window and re-read the
 * settings through applyStoredWindowState() or readAlign(). Widgets and actions are found by
 * object name, so renaming one in the window breaks these lookups.
 */
#include "core/study/StudySession.h"
#include "ui/app/FrameFixture.h"
#include "ui/support/Child.h"
#include "ui/study/DisplayPage.h"
#include "ui/study/PlanPage.h"
#include "ui/frame/OutlookBar.h"
#include "ui/frame/WindowModes.h"
#include "ui/frame/StatusBar.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tarvel;
using tarvel::test::FrameFixture;

// Every command a user can reach shows a caption once the language file is
// applied: a command that no language key reaches would be a blank item.
TEST_F(FrameFixture, EveryNamedCommandShowsACaption)
{
    auto win = start();
    QStringList blank;
    for (QAction *a : win->findChildren<QAction *>()) {
        // Separators, unnamed actions and actions whose names begin with qt_ or _q_ are skipped,
        // so only the program's own named commands are checked for a caption.
        if (a->isSeparator() || a->objectName().isEmpty() || a->objectName().startsWith(QLatin1String("qt_"))
            || a->objectName().startsWith(QLatin1String("_q_")))
            continue;
        if (a->text().trimmed().isEmpty())
            blank.append(a->objectName());
    }
    // Of the tool buttons, only those whose names start with OutlookButton are required to carry
    // text.
    for (QToolButton *b : win->findChildren<QToolButton *>()) {
        if (b->objectName().startsWith(QLatin1String("OutlookButton")) && b->text().trimmed().isEmpty())
            blank.append(b->objectName());
    }
    // Sorting gives the failure message a stable order of blank names from run to run.
    blank.sort();
    EXPECT_TRUE(blank.isEmpty()) << blank.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(win->findChild<QTabWidget *>("Options")->tabPosition(), QTabWidget::South);
}

TEST_F(FrameFixture, StoredActivePageOpensByItsOwnTable)
{
    struct Case {
        const char *stored;
        int page;
        int header;
    };
    // 4 opens the options page and 5 the plan page; anything else the plan page.
    const Case cases[] = {{"", 1, 2},  {"0", 0, 1}, {"1", 1, 2}, {"2", 2, 3}, {"3", 3, 3},
                          {"4", 5, 4}, {"5", 0, 1}, {"7", 0, 1}, {"-1", 0, 1}};
    // The table is the whole mapping under test. For example, "2" opens page 2 under header 3. An
    // empty value behaves like "1" (page 1, header 2). "5", "7" and "-1" all land on page 0 under
    // header 1.
    for (const Case &c : cases) {
        // A new window is started after each value is written, because the active page comes from
        // the stored value at start.
        setup(QByteArray("[Layout]\r\nActiveMainPanel=") + c.stored + "\r\n");
        auto win = start();
        EXPECT_EQ(test::child<QTabWidget>(*win, "PageControl")->currentIndex(), c.page) << c.stored;
        EXPECT_EQ(test::child<OutlookBar>(*win, "mxQuickBar")->activeHeader(), test::outlookHeader(*win, c.header)) << c.stored;
    }
}

TEST_F(FrameFixture, StoredWindowState)
{
    struct Case {
        Qt::WindowState before;
        const char *stored;
        Qt::WindowState after;
    };
    // Stored 0, 1 and 2 force the normal, minimized and maximized states. A stored 3 keeps
    // whatever state the window had, which is why 3 appears twice with different starting states.
    const Case cases[] = {{Qt::WindowMaximized, "0", Qt::WindowNoState},
                          {Qt::WindowNoState, "1", Qt::WindowMinimized},
                          {Qt::WindowNoState, "2", Qt::WindowMaximized},
                          {Qt::WindowMaximized, "3", Qt::WindowMaximized},
                          {Qt::WindowNoState, "3", Qt::WindowNoState}};
    // One window serves every case, so the state is set by hand before each apply to keep the
    // cases independent of one another.
    auto win = start();
    for (const Case &c : cases) {
        setup(QByteArray("[Layout]\r\nWindowsState=") + c.stored + "\r\n");
        win->setWindowState(c.before);
        win->applyStoredWindowState();
        EXPECT_EQ(win->windowState(), c.after) << c.stored;
        // Writing back maps the resulting state to 2 for maximized, 1 for minimized and 0
        // otherwise. A stored 3 is therefore written back as 2 or 0, never as 3.
        win->writeWindowState();
        const int written = ctx->setupIni().readInteger("Layout", "WindowsState", -1);
        EXPECT_EQ(written, c.after == Qt::WindowMaximized ? 2 : c.after == Qt::WindowMinimized ? 1 : 0);
    }
}

TEST_F(FrameFixture, LayoutWindowAndPageSurviveARestart)
{
    // Left=-5000 is off any screen, so the first start is expected at x 0 with the stored top of
    // 30 and the stored size kept.
    setup("[Layout]\r\nAlwaysOnTop=0\r\n[Position]\r\nLeft=-5000\r\nTop=30\r\nWidth=700\r\nHeight=500\r\n");
    {
        auto win = start();
        // A stored place off the screen is brought back onto it.
        EXPECT_EQ(win->pos(), QPoint(0, 30));
        EXPECT_EQ(win->size(), QSize(700, 500));
        win->modes().toggleStatusBar();
        win->modes().toggleMenuBar();
        win->modes().togglePageTabs(); // checks the item, tabs stay shown
        win->modes().togglePageTabs(); // hides the tabs
        win->modes().toggleOnTop();
        win->navigator().openPage(Page::Browse);
        win->resize(720, 530);
        win->move(40, 50);
        // Everything the second start checks must be written here, and the first window's scope
        // ends before the second start.
        win.app().saveSettings();
    }
    auto win = start();
    EXPECT_TRUE(win->statusBar()->isHidden());
    EXPECT_FALSE(act(*win, "PM_HideStatus")->isChecked());
    EXPECT_TRUE(win->menuBar()->isHidden());
    EXPECT_FALSE(test::child<QTabWidget>(*win, "PageControl")->tabBar()->isVisibleTo(test::child<QTabWidget>(*win, "PageControl")));
    // AlwaysOnTop=0 was stored, so the single toggle turned it on, both in the item's check mark
    // and in the window flag.
    EXPECT_TRUE(act(*win, "mnOnTop")->isChecked());
    EXPECT_TRUE(win->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(test::child<QTabWidget>(*win, "PageControl")->currentIndex(), int(Page::Browse));
    EXPECT_EQ(win->size(), QSize(720, 530));
    EXPECT_EQ(win->pos(), QPoint(40, 50));
}

TEST_F(FrameFixture, FullScreenOnAndOffRestoresTheBarsThatWereShown)
{
    // The status bar starts hidden so the test can see full screen show it and the exit from full
    // screen hide it again.
    setup("[Layout]\r\nShowStatusBar=0\r\n");
    auto win = start();
    win->show();
    ASSERT_TRUE(win->statusBar()->isHidden());

    win.app().session().toggleFullScreen();
    EXPECT_TRUE(win->isFullScreen());
    EXPECT_TRUE(act(*win, "mnFullScreen")->isChecked());
    EXPECT_TRUE(act(*win, "btnFullScreen")->isChecked());
    EXPECT_TRUE(win->menuBar()->isHidden());
    EXPECT_TRUE(test::child<QToolBar>(*win, "ToolBar2")->isHidden());
    EXPECT_TRUE(test::child<OutlookBar>(*win, "mxQuickBar")->isHidden());
    EXPECT_FALSE(win->statusBar()->isHidden());

    // Saved while full screen: the bars as they come back after it.
    win.app().saveSettings();
    EXPECT_TRUE(ctx->setupIni().readBool("Layout", "ShowMenu", false));
    EXPECT_TRUE(ctx->setupIni().readBool("Layout", "ShowShortBar", false));
    EXPECT_FALSE(ctx->setupIni().readBool("Layout", "ShowStatusBar", true));

    // F11 is the same command.
    test::typeKey(win.get(), Qt::Key_F11);
    // After F11, each bar returns to its state before full screen, so the status bar is hidden
    // again while menu, toolbar and navigation bar reappear.
    EXPECT_FALSE(win->isFullScreen());
    EXPECT_FALSE(act(*win, "btnFullScreen")->isChecked());
    EXPECT_FALSE(win->menuBar()->isHidden());
    EXPECT_FALSE(test::child<QToolBar>(*win, "ToolBar2")->isHidden());
    EXPECT_FALSE(test::child<OutlookBar>(*win, "mxQuickBar")->isHidden());
    EXPECT_TRUE(win->statusBar()->isHidden());
}

TEST_F(FrameFixture, HiddenNavigationBarKeepsItsDockAndTheBarsToggleInvertsEverything)
{
    setup("[Layout]\r\nShowShortBar=0\r\n");
    auto win = start();
    win->show();
    EXPECT_TRUE(test::child<OutlookBar>(*win, "mxQuickBar")->isHidden());
    EXPECT_FALSE(act(*win, "mnShowMX")->isChecked());
    // Hiding the navigation bar leaves its PanelDock shown and at least 121 pixels wide.
    EXPECT_FALSE(test::child<QDockWidget>(*win, "PanelDock")->isHidden());
    EXPECT_GE(test::child<QDockWidget>(*win, "PanelDock")->width(), 121);

    // mnShowMX inverts every bar at once: the hidden navigation bar appears, while the menu,
    // toolbar and status bar, which were shown, all hide, and both bar items end up unchecked.
    act(*win, "mnShowMX")->trigger();
    EXPECT_TRUE(act(*win, "mnShowMX")->isChecked());
    EXPECT_FALSE(test::child<OutlookBar>(*win, "mxQuickBar")->isHidden());
    EXPECT_TRUE(win->menuBar()->isHidden());
    EXPECT_TRUE(test::child<QToolBar>(*win, "ToolBar2")->isHidden());
    EXPECT_TRUE(win->statusBar()->isHidden());
    EXPECT_FALSE(act(*win, "mnShowBar")->isChecked());
    EXPECT_FALSE(act(*win, "PM_HideBar")->isChecked());
}

TEST_F(FrameFixture, AlwaysOnTopInvertsItsTwoCheckMarksIndependently)
{
    auto win = start();
    // In each step below the two check marks are opposite: each trigger of either item flips both,
    // and the stay-on-top flag follows mnOnTop.
    EXPECT_TRUE(act(*win, "mnOnTop")->isChecked());
    EXPECT_FALSE(act(*win, "mnOnTopPU")->isChecked());
    EXPECT_TRUE(win->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    act(*win, "mnOnTop")->trigger();
    EXPECT_FALSE(act(*win, "mnOnTop")->isChecked());
    EXPECT_TRUE(act(*win, "mnOnTopPU")->isChecked());
    EXPECT_FALSE(win->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    act(*win, "mnOnTopPU")->trigger();
    EXPECT_TRUE(act(*win, "mnOnTop")->isChecked());
    EXPECT_FALSE(act(*win, "mnOnTopPU")->isChecked());
    EXPECT_TRUE(win->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(FrameFixture, PageTabsFirstClickChecksTheItemAndKeepsTheTabs)
{
    // With ShowToolbar=0 the tabs start hidden, so the first trigger both checks mnShowPageTitle
    // and shows the tabs. In the restart test, where the tabs were already shown, the first
    // trigger only checked the item.
    setup("[Layout]\r\nShowToolbar=0\r\n");
    auto win = start();
    EXPECT_FALSE(test::child<QTabWidget>(*win, "PageControl")->tabBar()->isVisibleTo(test::child<QTabWidget>(*win, "PageControl")));
    act(*win, "mnShowPageTitle")->trigger();
    EXPECT_TRUE(act(*win, "mnShowPageTitle")->isChecked());
    EXPECT_TRUE(test::child<QTabWidget>(*win, "PageControl")->tabBar()->isVisibleTo(test::child<QTabWidget>(*win, "PageControl")));
    EXPECT_TRUE(win->modes().state().showPageTitles);
}

TEST_F(FrameFixture, ScreenEdgeDocking)
{
    auto win = start();
    const QRect work = win->screen()->availableGeometry();
    struct Case {
        int code;
        QRect expected;
    };
    // Every case starts from this 300 by 80 rectangle, so each expected geometry keeps its width
    // or its height.
    const QRect start(50, 60, 300, 80);
    // Codes 6 and 1 span the work area's width at the top and bottom and keep height 80. Codes 4
    // and 5 span its height at the left and right and keep width 300. Code 2 fills the work area,
    // and 0 and 3 leave the rectangle alone. QRect::bottom() is top + height - 1, hence the +1: a
    // work area from y 0 to 1079 puts the bottom strip at y 1000.
    const Case cases[] = {
        {6, QRect(work.left(), work.top(), work.width(), 80)},
        {1, QRect(work.left(), work.bottom() + 1 - 80, work.width(), 80)},
        {4, QRect(work.left(), work.top(), 300, work.height())},
        {5, QRect(work.right() + 1 - 300, work.top(), 300, work.height())},
        {2, work},
        {0, start},
        {3, start},
    };
    for (const Case &c : cases) {
        win->setGeometry(start);
        setup(QByteArray("[Position]\r\nAlign=") + QByteArray::number(c.code) + "\r\n");
        win->modes().readAlign();
        EXPECT_EQ(static_cast<int>(win->modes().align()), c.code);
        EXPECT_EQ(win->geometry(), c.expected) << c.code;
        win->modes().writeAlign();
        // writeAlign stores each of the seven codes unchanged.
        EXPECT_EQ(ctx->setupIni().readInteger("Position", "Align", -1), c.code);
    }

    // A stored 9 leaves the alignment as it was.
    act(*win, "MiniPmTop")->trigger();
    setup("[Position]\r\nAlign=9\r\n");
    win->modes().readAlign();
    EXPECT_EQ(win->modes().align(), WindowAlign::Top);
    // MiniPmNone returns the alignment to None after the test set Top through MiniPmTop.
    act(*win, "MiniPmNone")->trigger();
    EXPECT_EQ(win->modes().align(), WindowAlign::None);
}

TEST_F(FrameFixture, FunctionKeysActOnceAlsoFromTheInputBoxes)
{
    auto win = start();
    win->show();
    // F5 goes to the mini input box and the other keys to the main Input box, so the function keys
    // must reach the window's commands while a line edit has the key event.
    test::typeKey(win->findChild<QLineEdit *>("input_mini"), Qt::Key_F5);
    EXPECT_EQ(test::child<QTabWidget>(*win, "PageControl")->currentIndex(), int(Page::Browse));
    test::typeKey(test::child<QLineEdit>(*win, "Input"), Qt::Key_F7);
    EXPECT_EQ(test::child<QTabWidget>(*win, "PageControl")->currentIndex(), int(Page::Options));
    test::typeKey(test::child<QLineEdit>(*win, "Input"), Qt::Key_F4);
    EXPECT_EQ(test::child<QTabWidget>(*win, "PageControl")->currentIndex(), int(Page::Lookup));
    test::typeKey(test::child<QLineEdit>(*win, "Input"), Qt::Key_F6);
    EXPECT_EQ(test::child<QTabWidget>(*win, "PageControl")->currentIndex(), int(Page::Editor));
    // A toggle run twice for one key press would cancel itself.
    test::typeKey(test::child<QLineEdit>(*win, "Input"), Qt::Key_F11);
    EXPECT_TRUE(act(*win, "mnFullScreen")->isChecked());

}

TEST_F(FrameFixture, NavigationShowsPagesAndFollowsThem)
{
    auto win = start();
    win->show();
    // Clicking header 1 opens the plan page and marks its header with the gradient.
    QTest::mouseClick(test::outlookHeader(*win, 1), Qt::LeftButton);
    EXPECT_EQ(test::child<QTabWidget>(*win, "PageControl")->currentIndex(), int(Page::Plan));
    EXPECT_TRUE(test::child<OutlookBar>(*win, "mxQuickBar")->activeHeaderGradient());
    // The fourth header opens without changing the page.
    QTest::mouseClick(test::outlookHeader(*win, 4), Qt::LeftButton);
    EXPECT_EQ(test::child<OutlookBar>(*win, "mxQuickBar")->activeHeader(), test::outlookHeader(*win, 4));
    EXPECT_EQ(test::child<QTabWidget>(*win, "PageControl")->currentIndex(), int(Page::Plan));
    // OutlookButton9 switches the page to Options.
    test::child<QToolButton>(*win, "OutlookButton9")->click();
    EXPECT_EQ(test::child<QTabWidget>(*win, "PageControl")->currentIndex(), int(Page::Options));
    // A page shown by a menu item opens its header.
    act(*win, "mnDicBrowse")->trigger();
    EXPECT_EQ(test::child<QTabWidget>(*win, "PageControl")->currentIndex(), int(Page::Browse));
    EXPECT_EQ(test::child<OutlookBar>(*win, "mxQuickBar")->activeHeader(), test::outlookHeader(*win, 3));
    // mnShowNorWin makes header 2 the active one.
    act(*win, "mnShowNorWin")->trigger();
    EXPECT_EQ(test::child<OutlookBar>(*win, "mxQuickBar")->activeHeader(), test::outlookHeader(*win, 2));

    // Double-click on a header floats the bar, the next one docks it again.
    QTest::mouseDClick(test::outlookHeader(*win, 2), Qt::LeftButton);
    EXPECT_TRUE(test::child<QDockWidget>(*win, "PanelDock")->isFloating());
    QTest::mouseDClick(test::outlookHeader(*win, 2), Qt::LeftButton);
    EXPECT_FALSE(test::child<QDockWidget>(*win, "PanelDock")->isFloating());
    // Docking the bar again leaves the navigation bar shown.
    EXPECT_FALSE(test::child<OutlookBar>(*win, "mxQuickBar")->isHidden());
}

TEST_F(FrameFixture, DisplaySplitFollowsTheMouseAndShowsItsPosition)
{
    auto win = start();
    DisplayPage *page = test::child<DisplayPage>(*win, "TabSheet2");
    QWidget *screen = test::child<QFrame>(*page, "DisplayScreen");
    QWidget *control = test::child<QWidget>(*page, "DisplayControl");
    // With the page 700 high, a move over the display leaves 16 pixels below it. A move over the
    // control gives the control the bottom seventh: the display gets 700 / 7 * 6 = 600 and the
    // control 100.
    page->resize(400, 700);

    QMouseEvent move(QEvent::MouseMove, QPointF(5, 7), QPointF(5, 7), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(screen, &move);
    EXPECT_EQ(screen->height(), 700 - 16);
    // The status text is built from the event's position and ends in a space: "x 5, y 7 ".
    EXPECT_EQ(win->status()->pointerPosition(), "x 5, y 7 ");

    QMouseEvent over(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &over);
    EXPECT_EQ(screen->height(), 700 / 7 * 6);
    EXPECT_EQ(control->y(), 700 / 7 * 6);
    EXPECT_EQ(control->height(), 700 - 700 / 7 * 6);

    // Moves over a page show the position too.
    QMouseEvent onPage(QEvent::MouseMove, QPointF(30, 40), QPointF(30, 40), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(test::child<PlanPage>(*win, "TabSheet1"), &onPage);
    EXPECT_EQ(win->status()->pointerPosition(), "x 30, y 40 ");

    // A double-click on the display is the full-screen command.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(screen, &dbl);
    EXPECT_TRUE(act(*win, "mnFullScreen")->isChecked());
}

TEST_F(FrameFixture, LanguageMenuListsTheFilesAndStoresTheChoiceForTheNextStart)
{
    // Each file's own language name, else its file name.
    dir.write("Lang/CHS.ini", "[Message]\r\n113=Next time\r\n");
    dir.write("Lang/ENU.ini", "[Application]\r\nLanguageName=English\r\n");
    auto win = start();
    QMenu *menu = act(*win, "mnLang")->menu();
    ASSERT_NE(menu, nullptr);
    // The test emits aboutToShow itself, and the menu's entries are expected to be listed once
    // that signal is sent.
    Q_EMIT menu->aboutToShow();
    QStringList names;
    for (QAction *a : menu->actions())
        names << a->text() + (a->isChecked() ? "*" : "");
    // CHS.ini has no LanguageName, so it shows its file name and carries the check mark as the
    // current language. ENU.ini shows its LanguageName, English.
    EXPECT_EQ(names, QStringList({"CHS*", "English"}));
    menu->actions().at(1)->trigger();
    // The choice is stored as a backslash path under Lang, and the only information shown is
    // message 113's text from CHS.ini.
    EXPECT_EQ(ctx->setupIni().readString("UI", "UI_Face", ""), "\\Lang\\ENU.ini");
    EXPECT_EQ(asker->informations, QStringList{"Next time"});
}
