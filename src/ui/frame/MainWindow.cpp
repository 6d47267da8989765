// The main window's frame: menus, the strip, the main tool bar, the
// navigation bar, the pop-up menus, the status bar and the keys.
#include "ui/frame/MainWindow.h"

#include "core/base/AppContext.h"
#include "core/base/AppKeys.h"
#include "core/base/AppPath.h"
#include "core/study/StudySession.h"
#include "ui/base/Asker.h"
#include "ui/base/Icons.h"
#include "ui/base/UILanguage.h"
#include "ui/base/Widgets.h"
#include "ui/frame/CommandAction.h"
#include "ui/frame/EditCommands.h"
#include "ui/frame/MiniWindow.h"
#include "ui/frame/Navigator.h"
#include "ui/frame/OutlookBar.h"
#include "ui/frame/StatusBar.h"
#include "ui/lookup/EditorPage.h"
#include "ui/lookup/LookupPage.h"
#include "ui/options/AppearanceTab.h"
#include "ui/options/OptionsPage.h"
#include "ui/study/DisplayPage.h"
#include "ui/study/PlanPage.h"
#include "ui/study/StatisticsPage.h"
#include "ui/words/BrowsePage.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvel {

namespace {

// Window background, stored as blue-green-red 15199215.
const QColor kWindowColor(0xef, 0xea, 0xe7);
// The ink passed to icons::get for every navigation button's icon in buildNavigation.
const QColor kNavigationInk(Qt::white);

} // namespace

// The build order matters. buildPopupMenus must run before the strip is made, because the strip
// takes m_stripMenu. buildToolBar and buildNavigation need m_normalWin, and the Navigator made in
// buildNavigation needs m_pageControl. m_parts is completed and WindowModes created only once
// every part exists. connectFrameCommands creates aboutHeaderKey, which assignKeys then gives F1,
// so these two cannot swap.
MainWindow::MainWindow(AppContext &ctx, Asker &asker, study::StudySession &session, const PageSet &pages,
                       QWidget *parent)
    : QMainWindow(parent), m_ctx(ctx), m_asker(asker), m_session(session), m_pages(pages)
{
    // applyLanguage tells the main window apart from the about and tips windows by this object
    // name.
    setObjectName(QStringLiteral("MainWin"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kWindowColor);
    setPalette(pal);

    m_pageControl = new QTabWidget(this);
    m_pageControl->setObjectName(QStringLiteral("PageControl"));
    // The tab order here fixes each page's tab index; each key is also the language key for that
    // tab's caption.
    const std::pair<QWidget *, const char *> tabs[] = {
        {pages.plan, "TabSheet1"},   {pages.display, "TabSheet2"}, {pages.lookup, "TabSheet3"},
        {pages.browse, "TabSheet4"}, {pages.editor, "TabSheet5"},  {pages.options, "TabSheet6"},
        {pages.statistics, "TabSheetStatistics"},
    };
    for (const auto &[page, key] : tabs)
        m_pageControl->addTab(page, caption(key));

    buildMenus();
    buildPopupMenus();

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("MainWinClient"));
    auto *clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);

    // m_stripMenu already exists here because buildPopupMenus ran above.
    m_strip = new MiniWindow(m_stripMenu, client);
    clientLayout->addWidget(m_strip);

    // A one-pixel sunken line between the strip and the standard window; it goes to WindowModes as
    // m_parts.splitter.
    auto *splitter1 = new QFrame(client);
    splitter1->setObjectName(QStringLiteral("Splitter1"));
    splitter1->setFrameShape(QFrame::HLine);
    splitter1->setFrameShadow(QFrame::Sunken);
    splitter1->setFixedHeight(1);
    clientLayout->addWidget(splitter1);

    // The standard window: tool bar, navigation bar and pages, each of which
    // the user can drag off and dock again.
    m_normalWin = new QMainWindow(client);
    m_normalWin->setObjectName(QStringLiteral("NormalWin"));
    // Qt::Widget turns the nested main window into an ordinary child that sits in the client
    // layout, not a top-level window.
    m_normalWin->setWindowFlags(Qt::Widget);
    // Unlike NoContextMenu, this policy also stops the right click from reaching the outer window,
    // so QMainWindow's own bars menu never opens; the tool bar offers m_barsMenu instead.
    m_normalWin->setContextMenuPolicy(Qt::PreventContextMenu);
    m_normalWin->setDockOptions(QMainWindow::AnimatedDocks);
    // Stretch 1 gives all spare height to the standard window, while the strip and the line keep
    // their own heights.
    clientLayout->addWidget(m_normalWin, 1);

    buildToolBar();
    buildNavigation();
    // The tab widget was created with this window as parent so the tabs could be filled early; it
    // now moves into the standard window as that window's centre.
    m_pageControl->setParent(m_normalWin);
    m_pageControl->setDocumentMode(true);
    m_normalWin->setCentralWidget(m_pageControl);
    setCentralWidget(client);

    m_status = new StatusBar(this);
    setStatusBar(m_status);

    // m_parts is the set of widgets and actions WindowModes switches between forms. Several action
    // fields (fullScreen, showBar, showMX, onTop, the hide items) were already filled as
    // buildMenus and buildPopupMenus created them.
    m_parts.window = this;
    m_parts.quickBar = m_quickBar;
    m_parts.panelDock = m_panelDock;
    m_parts.toolBar = m_toolBar;
    m_parts.pages = m_pageControl;
    m_parts.mini = m_strip;
    m_parts.normalWin = m_normalWin;
    m_parts.splitter = splitter1;
    m_parts.showMiniWin = m_commands.toggleStrip;
    m_modes = std::make_unique<WindowModes>(m_ctx, m_session, m_parts);
    connect(m_modes.get(), &WindowModes::pointerMoved, m_status, &StatusBar::setPointerPosition);
    // A message from the window modes stays on the status bar until another replaces it.
    connect(m_modes.get(), &WindowModes::messageShown, m_status,
            [this](const QString &text) { m_status->setMessage(text, StatusBar::kUntilReplaced); });

    // Mouse position and display split.
    for (int i = 0; i < m_pageControl->count(); ++i)
        m_modes->trackMousePosition(m_pageControl->widget(i));
    // These two widgets sit inside pages and are tracked in addition to the page widgets above.
    m_modes->trackMousePosition(m_pages.options->appearanceTab());
    m_modes->trackMousePosition(m_pages.browse->grid());
    connect(m_pages.display, &DisplayPage::pointerMoved, m_status, &StatusBar::setPointerPosition);
    // QMenu::popup takes screen coordinates, so the point the display page sends is used as one.
    connect(m_pages.display, &DisplayPage::contextMenuRequested, m_barsMenu,
            [this](const QPoint &at) { m_barsMenu->popup(at); });

    connectFrameCommands();
    assignKeys();
    resize(761, 540);
}

MainWindow::~MainWindow() = default;

// Looks up key in the [MainWin] section of the current language file. Most menu, button and tab
// captions come from here, and the key is also the control's object name.
QString MainWindow::caption(const char *key) const
{
    return m_ctx.language().text(QStringLiteral("MainWin"), QString::fromLatin1(key));
}

// For example, command("mnCopy", "edit-copy") gives an action named mnCopy, captioned from
// [MainWin] mnCopy, with the edit-copy icon. It starts disabled; runOnTrigger enables it when it
// is connected.
QAction *MainWindow::command(const char *name, const char *icon)
{
    QAction *a = widgets::action(this, name, caption(name), icon);
    // Carried out by an owner that has not connected it yet.
    a->setEnabled(false);
    return a;
}

void MainWindow::buildMenus()
{
    WindowCommands &c = m_commands;
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenuBar"));
    // The menu keys F1 to F5 are language keys for the menu titles, not function keys. Each is
    // also the menu's object name.
    const auto menu = [&](const char *name) {
        QMenu *m = bar->addMenu(caption(name));
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };

    QMenu *file = menu("F1");
    c.newPlan = command("mnNewPlan", "document-new");
    c.importPlan = command("mnImportPlan", "document-open");
    c.importWordList = command("CustomItemInputList", "view-list");
    c.saveBook = command("mnSaveDic", "document-save");
    c.exit = command("mnExit", "application-exit");
    file->addActions({c.newPlan, c.importPlan, c.importWordList, c.saveBook});
    file->addSeparator();
    file->addAction(c.exit);

    QMenu *edit = menu("F2");
    c.copy = command("mnCopy", "edit-copy");
    c.deleteSelection = command("mnDelete", "edit-delete");
    edit->addActions({c.copy, c.deleteSelection});

    QMenu *view = menu("F3");
    c.showStandard = command("mnShowNorWin", "video-display");
    c.toggleStrip = command("mnShowMiniWin");
    // The window-title mode comes with its own window.
    c.activeTitle = command("mnActiveTitle", "focus-top-bar");
    c.statistics = command("mnStatistics", "view-list");
    // The chained assignment stores the same action in both the command set and m_parts, so
    // WindowModes can set its check mark.
    c.fullScreen = m_parts.fullScreen = command("mnFullScreen");
    c.showToolBar = m_parts.showBar = command("mnShowBar");
    c.showNavigation = m_parts.showMX = command("mnShowMX");
    c.showPageTitles = m_parts.showPageTitle = command("mnShowPageTitle");
    c.onTop = m_parts.onTop = command("mnOnTop");
    c.language = command("mnLang", "preferences-desktop-locale");
    // Enabled at once: this item only opens its submenu and is never connected through
    // runOnTrigger.
    c.language->setEnabled(true);
    // Checkable items carry no icon: the menu shows their check mark instead.
    for (QAction *a : {c.toggleStrip, c.fullScreen, c.showToolBar, c.showNavigation, c.showPageTitles, c.onTop})
        a->setCheckable(true);
    // The tool bar is shown at start, so its item starts checked.
    c.showToolBar->setChecked(true);
    m_langMenu = new QMenu(this);
    m_langMenu->setObjectName(QStringLiteral("mnLangFiles"));
    c.language->setMenu(m_langMenu);
    // The submenu is rebuilt each time it opens, so files added to the Lang folder appear without
    // a restart.
    connect(m_langMenu, &QMenu::aboutToShow, this, &MainWindow::fillLanguageMenu);
    view->addActions({c.showStandard, c.toggleStrip, c.activeTitle, c.statistics});
    view->addSeparator();
    view->addActions({c.fullScreen, c.showToolBar, c.showNavigation, c.showPageTitles, c.onTop, c.language});

    QMenu *tools = menu("F4");
    c.lookUp = command("mnBorelDic", "accessories-dictionary");
    c.browse = command("mnDicBrowse", "x-office-spreadsheet");
    c.editEntry = command("mnEditDic", "document-edit");
    c.options = command("mnOptions", "preferences-system");
    c.importEcdict = command("mnImportEcdict", "document-open");
    c.voiceCoverage = command("mnVoiceCoverage", "audio-volume-high");
    // The user dictionary taken out as a word book (offered for study at
    // once) or as a file for Anki.
    c.exportWordBook = command("mnExportWordBook", "document-new");
    c.exportAnki = command("mnExportAnki", "document-save");
    tools->addActions({c.lookUp, c.browse, c.editEntry});
    tools->addSeparator();
    tools->addActions({c.importEcdict, c.voiceCoverage, c.exportWordBook, c.exportAnki});
    tools->addSeparator();
    tools->addAction(c.options);

    QMenu *help = menu("F5");
    c.help = command("mnHelp", "help-browser");
    c.about = command("mnAbout", "help-about");
    help->addActions({c.help, c.about});
}

void MainWindow::buildPopupMenus()
{
    WindowCommands &c = m_commands;
    m_stripMenu = new QMenu(this);
    m_stripMenu->setObjectName(QStringLiteral("PopupMenuMini"));
    // Its caption and icon follow the form (updateStripItem).
    c.stripToggle = widgets::action(this, "N7", QString());
    c.stripToggle->setEnabled(false);
    // Offered once captions can be written (offerTitleDisplay).
    c.titleDisplay = command("mnShowOnWinTitle", "focus-top-bar");
    // Unlike the tool bar's set, no name is given for the first slot, and the strip menu adds only
    // play, pause, previous and next.
    c.popupPlayer = PlayerCommands::make(this, nullptr, "N2", "N3", "N4", "N5");
    c.modifyEntry = command("mnModifyData", "document-edit");
    c.alignTop = command("MiniPmTop");
    c.alignBottom = command("MiniPmBotom");
    c.alignNone = command("MiniPmNone");
    c.onTopPopup = m_parts.onTopPopup = command("mnOnTopPU");
    c.onTopPopup->setCheckable(true);
    c.checkUpdate = command("CheckUpdate1", "web-browser");
    c.helpPopup = command("mnHelp1", "help-browser");
    c.quit = command("N8", "application-exit");
    m_stripMenu->addActions({c.stripToggle, c.titleDisplay});
    m_stripMenu->addSeparator();
    m_stripMenu->addActions({c.popupPlayer.play, c.popupPlayer.pause, c.popupPlayer.pre, c.popupPlayer.next});
    m_stripMenu->addSeparator();
    m_stripMenu->addAction(c.modifyEntry);
    m_stripMenu->addSeparator();
    m_stripMenu->addActions({c.alignTop, c.alignBottom, c.alignNone});
    m_stripMenu->addSeparator();
    m_stripMenu->addAction(c.onTopPopup);
    m_stripMenu->addSeparator();
    m_stripMenu->addActions({c.checkUpdate, c.helpPopup});
    m_stripMenu->addSeparator();
    m_stripMenu->addAction(c.quit);

    m_barsMenu = new QMenu(this);
    m_barsMenu->setObjectName(QStringLiteral("PopupMenuBar"));
    c.hideMenu = m_parts.hideMenu = command("PM_HideMenu");
    c.hideToolBar = m_parts.hideBar = command("PM_HideBar");
    c.hideStatusBar = m_parts.hideStatus = command("PM_HideStatus");
    // All three hide items are checkable, start checked, and reach WindowModes through m_parts.
    for (QAction *a : {c.hideMenu, c.hideToolBar, c.hideStatusBar}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    m_barsMenu->addActions({c.hideMenu, c.hideToolBar, c.hideStatusBar});
    m_barsMenu->addSeparator();
}

void MainWindow::buildToolBar()
{
    WindowCommands &c = m_commands;
    // Parented to the standard window, so the tool bar docks and floats inside it, not in the
    // outer frame.
    m_toolBar = new QToolBar(m_normalWin);
    m_toolBar->setObjectName(QStringLiteral("ToolBar2"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives a position local to the tool bar; it is mapped to the screen because popup
    // wants screen coordinates.
    connect(m_toolBar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_barsMenu->popup(m_toolBar->mapToGlobal(pos)); });

    m_input = new QLineEdit(m_toolBar);
    m_input->setObjectName(QStringLiteral("Input"));
    m_input->setFixedWidth(160);
    m_input->setClearButtonEnabled(true);
    c.speak = command("tBtnSpeak", "audio-volume-high");
    // The tool bar's player set has all five items, including the first one.
    c.player = PlayerCommands::make(this, "TBFirst", "tbPlay", "tbPause", "tbPre", "tbNext");
    c.font = command("tBtnFont", "font-select");
    c.goStrip = command("tbGoMiniWin", "view-restore");
    c.fullScreenButton = m_parts.fullScreenButton = command("btnFullScreen", "view-fullscreen");
    c.fullScreenButton->setCheckable(true);
    c.settings = command("tBtnSetting", "preferences-system");
    c.helpButton = command("tbtnHelp", "help-browser");
    c.info = command("tBtnInfor", "help-about");
    c.close = command("tBtnClose", "application-exit");

    m_toolBar->addWidget(m_input);
    m_toolBar->addAction(c.speak);
    m_toolBar->addSeparator();
    m_toolBar->addActions({c.player.first, c.player.play, c.player.pause, c.player.pre, c.player.next});
    m_toolBar->addSeparator();
    m_toolBar->addActions({c.font, c.goStrip, c.fullScreenButton, c.settings});
    m_toolBar->addSeparator();
    m_toolBar->addActions({c.helpButton, c.info, c.close});
    m_toolBar->addSeparator();
    m_normalWin->addToolBar(Qt::TopToolBarArea, m_toolBar);
}

void MainWindow::buildNavigation()
{
    m_panelDock = new QDockWidget(m_normalWin);
    m_panelDock->setObjectName(QStringLiteral("PanelDock"));
    // The dock can be moved and floated but has no close button, and it docks only at the left or
    // right.
    m_panelDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_panelDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // Docked, the panel has no title; floating, it has one to drag it by.
    auto *noTitle = new QWidget(m_panelDock);
    m_panelDock->setTitleBarWidget(noTitle);
    connect(m_panelDock, &QDockWidget::topLevelChanged, this, [this, noTitle](bool floating) {
        m_panelDock->setTitleBarWidget(floating ? nullptr : noTitle);
    });

    // The dock keeps its width when only the bar is hidden.
    auto *dockContents = new QWidget(m_panelDock);
    dockContents->setObjectName(QStringLiteral("PanelDockContents"));
    // With these numbers the dock opens 121 pixels wide (resizeDocks below), and the quick bar is
    // at least 100 of that. The 1-pixel right margin keeps the bar off the dock's edge.
    dockContents->setMinimumWidth(121);
    auto *dockLayout = new QVBoxLayout(dockContents);
    dockLayout->setContentsMargins(0, 0, 1, 0);
    m_quickBar = new OutlookBar(dockContents);
    m_quickBar->setMinimumWidth(100);
    dockLayout->addWidget(m_quickBar);
    m_panelDock->setWidget(dockContents);
    m_normalWin->addDockWidget(Qt::LeftDockWidgetArea, m_panelDock);
    m_normalWin->resizeDocks({m_panelDock}, {121}, Qt::Horizontal);

    // The same string serves as the object name and the language key of each header and button.
    const auto header = [this](const char *name) {
        return m_quickBar->addHeader(QString::fromLatin1(name), caption(name));
    };
    const auto button = [this](OutlookHeader *h, const char *name, const char *icon) {
        return m_quickBar->addButton(h, QString::fromLatin1(name), caption(name),
                                     icons::get(QString::fromLatin1(icon), kNavigationInk));
    };
    OutlookHeader *h1 = header("mxOutlookBarHeader1");
    QToolButton *plan = button(h1, "OutlookButton1", "x-office-calendar");
    QToolButton *statistics = button(h1, "OutlookButtonStatistics", "view-list");
    OutlookHeader *h2 = header("mxOutlookBarHeader2");
    QToolButton *standard = button(h2, "OutlookButton4", "video-display");
    m_stripButton = button(h2, "OutlookButton5", "view-restore");
    m_titleButton = button(h2, "OutlookButton6", "focus-top-bar");
    OutlookHeader *h3 = header("mxOutlookBarHeader3");
    QToolButton *lookUp = button(h3, "OutlookButton7", "accessories-dictionary");
    QToolButton *browse = button(h3, "OutlookButton8", "x-office-spreadsheet");
    QToolButton *editor = button(h3, "OutlookButton9_", "document-edit");
    OutlookHeader *h4 = header("mxOutlookBarHeader4");
    QToolButton *options = button(h4, "OutlookButton9", "preferences-system");
    m_tipsButton = button(h4, "OutlookButton11_", "dialog-information");
    OutlookHeader *h5 = header("mxOutlookBarHeader5");
    m_aboutButton = button(h5, "OutlookButton11", "help-about");
    // The second header, holding the form buttons, is the one open at start.
    m_quickBar->setActiveHeader(h2);
    // The title display, the tips and the about window: enabled by their owners.
    for (QToolButton *b : {m_titleButton, m_tipsButton, m_aboutButton})
        b->setEnabled(false);
    Q_UNUSED(plan);

    // The Navigator gets the pages, the quick bar with its five headers in order, the dock and the
    // standard window, so it can open a page or a header across all of them.
    m_navigator = new Navigator(m_session, *m_pageControl, *m_quickBar, {h1, h2, h3, h4, h5}, *m_panelDock,
                                *m_normalWin, this);
    // The plan, strip, title, tips and about buttons are not in this table and are wired
    // elsewhere.
    const std::pair<QToolButton *, Page> opens[] = {
        {standard, Page::Display}, {statistics, Page::Statistics}, {lookUp, Page::Lookup},
        {browse, Page::Browse},    {editor, Page::Editor},         {options, Page::Options},
    };
    for (const auto &[b, page] : opens) {
        connect(b, &QToolButton::clicked, this,
                [this, page = page] { m_asker.guarded(this, [&] { m_navigator->openPage(page); }); });
    }
    // A click on the bar itself does the same as the Show navigation menu item.
    connect(m_quickBar, &OutlookBar::barClicked, this, [this] { m_modes->toggleAllBars(); });
}

// The commands the frame carries out itself: page commands, its bars and
// its form's options, the language and the edit commands.
void MainWindow::connectFrameCommands()
{
    WindowCommands &c = m_commands;
    // Each item opens one page. Modify entry and the tool bar's Settings reuse the Editor and
    // Options pages of their menu counterparts.
    const auto open = [this](QAction *a, Page page) { runOnTrigger(m_asker, this, a, [this, page] { m_navigator->openPage(page); }); };
    open(c.showStandard, Page::Display);
    open(c.statistics, Page::Statistics);
    open(c.lookUp, Page::Lookup);
    open(c.browse, Page::Browse);
    open(c.editEntry, Page::Editor);
    open(c.modifyEntry, Page::Editor);
    open(c.options, Page::Options);
    open(c.settings, Page::Options);
    // A keyed command with no menu item, parented to the navigator and captioned from the fifth
    // header's key; assignKeys gives it F1.
    runOnTrigger(m_asker, this, c.aboutHeaderKey = widgets::action(m_navigator, "AboutHeaderKey", caption("mxOutlookBarHeader5")),
                 [this] { m_navigator->openHeader(Navigator::kHeaders); });

    // Two items lead to one toggle. runOnTrigger undoes each item's own check inversion, leaving
    // WindowModes to set the marks of both.
    runOnTrigger(m_asker, this, c.showToolBar, [this] { m_modes->toggleToolBar(); });
    runOnTrigger(m_asker, this, c.hideToolBar, [this] { m_modes->toggleToolBar(); });
    runOnTrigger(m_asker, this, c.hideMenu, [this] { m_modes->toggleMenuBar(); });
    runOnTrigger(m_asker, this, c.hideStatusBar, [this] { m_modes->toggleStatusBar(); });
    runOnTrigger(m_asker, this, c.showNavigation, [this] { m_modes->toggleAllBars(); });
    runOnTrigger(m_asker, this, c.showPageTitles, [this] { m_modes->togglePageTabs(); });
    runOnTrigger(m_asker, this, c.onTop, [this] { m_modes->toggleOnTop(); });
    // One on-top item per menu, the View menu's and the strip's, both toggling the same state.
    runOnTrigger(m_asker, this, c.onTopPopup, [this] { m_modes->toggleOnTop(); });
    runOnTrigger(m_asker, this, c.alignTop, [this] { m_modes->dockAtTop(); });
    runOnTrigger(m_asker, this, c.alignBottom, [this] { m_modes->dockAtBottom(); });
    runOnTrigger(m_asker, this, c.alignNone, [this] { m_modes->undock(); });

    // Both act on the focused text box at the time of the trigger, not on any box fixed here.
    runOnTrigger(m_asker, this, c.copy, [] { editcommands::copySelection(); });
    runOnTrigger(m_asker, this, c.deleteSelection, [] { editcommands::deleteSelection(); });
}

// Function keys as the menus show them. The window carries every keyed
// command too, so the keys work while the menu bar is hidden (the strip,
// full screen, a hidden menu). The two keys that are no menu item belong to
// the navigation, which their captions come from.
void MainWindow::assignKeys()
{
    WindowCommands &c = m_commands;
    // Another key with no menu item; it stays disabled, so F3 does nothing until its owner enables
    // it.
    c.titleDisplayKey = widgets::action(m_navigator, "TitleDisplayKey", caption("OutlookButton6"));
    c.titleDisplayKey->setEnabled(false);
    const std::pair<QAction *, Qt::Key> keys[] = {
        {c.aboutHeaderKey, Qt::Key_F1}, {c.toggleStrip, Qt::Key_F2}, {c.titleDisplayKey, Qt::Key_F3},
        {c.lookUp, Qt::Key_F4},         {c.browse, Qt::Key_F5},      {c.editEntry, Qt::Key_F6},
        {c.options, Qt::Key_F7},        {c.fullScreen, Qt::Key_F11},
    };
    for (const auto &[action, key] : keys) {
        // WindowShortcut makes the key fire only while this window is active.
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WindowShortcut);
        // Adding the action to the window itself keeps its key working when no visible menu holds
        // the action.
        addAction(action);
    }
}

void MainWindow::fillLanguageMenu()
{
    m_langMenu->clear();
    // The stored choice is compared below to mark the current language file.
    const QString current = keys::kLanguageFile.read(m_ctx.setupIni());
    const QDir dir(paths::toLocalPath(m_ctx.appPath() + QStringLiteral("\\Lang")));
    // Both letter cases are listed as patterns; names are sorted ignoring case, so the menu order
    // does not depend on case.
    const QStringList files = dir.entryList({QStringLiteral("*.ini"), QStringLiteral("*.INI")}, QDir::Files,
                                            QDir::Name | QDir::IgnoreCase);
    for (const QString &name : files) {
        QAction *item = m_langMenu->addAction(uilanguage::languageName(dir.filePath(name)));
        item->setCheckable(true);
        // The stored value is the folder name from inikey::name(keys::kLanguageFolder) followed by
        // the file name, compared ignoring case. So a stored prefix plus "English.ini" still marks
        // a file listed as "english.INI".
        item->setChecked(current.compare(inikey::name(keys::kLanguageFolder) + name, Qt::CaseInsensitive) == 0);
        // name is captured by value because the loop variable ends before the item is triggered.
        connect(item, &QAction::triggered, this, [this, name] { m_asker.guarded(this, [&] { chooseLanguage(name); }); });
    }
    // A disabled "-" item keeps the submenu from opening empty when the folder has no language
    // files.
    if (files.isEmpty())
        m_langMenu->addAction(QStringLiteral("-"))->setEnabled(false);
}

void MainWindow::chooseLanguage(const QString &fileName)
{
    // Only stores the choice in the setup file and shows message 113; this window's texts are not
    // changed here.
    keys::kLanguageFile.write(m_ctx.setupIni(), inikey::name(keys::kLanguageFolder) + fileName);
    m_asker.information(this, m_ctx.messageText(QStringLiteral("113")));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // With no close handler the window always closes; a handler that returns false keeps it open.
    if (m_closeHandler && !m_closeHandler()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace tarvel
