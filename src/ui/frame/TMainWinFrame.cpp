// The main window's frame: menus, the mini rows, the main tool bar, the
// navigation bar, the pop-up menus and the status bar.
#include "ui/frame/TMainWin.h"

#include "core/base/AppContext.h"
#include "core/base/AppKeys.h"
#include "core/base/AppPath.h"
#include "ui/base/Asker.h"
#include "ui/base/UILanguage.h"
#include "core/study/StudySession.h"
#include "ui/options/AppearanceTab.h"
#include "ui/options/OptionsPage.h"
#include "ui/study/DisplayPage.h"
#include "ui/study/PlanPage.h"
#include "ui/words/BrowsePage.h"
#include "ui/base/Icons.h"
#include "ui/base/Widgets.h"
#include "ui/frame/MiniWindow.h"
#include "ui/frame/OutlookBar.h"
#include "ui/frame/StatusBar.h"
#include "ui/frame/WindowModes.h"
#include "ui/words/CatalogueController.h"
#include "ui/base/WinProcess.h"
#include "ui/words/EcdictImportAction.h"
#include "ui/words/UserDicExportAction.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QDockWidget>
#include <QFrame>
#include <QLabel>
#include <QTableView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvel {

namespace {

// Window background, stored as blue-green-red 15199215.
const QColor kWindowColor(0xef, 0xea, 0xe7);
const QColor kNavigationInk(Qt::white);

// Runs a command from a menu item or tool button. A checkable action has
// already inverted its own check mark when it is clicked; the commands invert
// their check marks themselves, so the automatic inversion is undone first.
template <typename F>
void onTriggered(TMainWin *owner, QAction *action, F command)
{
    QObject::connect(action, &QAction::triggered, owner, [owner, action, command] {
        // Qt has already flipped a checkable action's mark before triggered fires, so it is
        // flipped back first. For example, a View item clicked while unchecked reads checked here,
        // is reset to unchecked, and only the command then decides the final state.
        if (action->isCheckable())
            action->setChecked(!action->isChecked());
        // Each menu or tool command runs inside asker().guarded, with the main window as the
        // owner.
        owner->asker().guarded(owner, command);
    });
}

} // namespace

// The order matters. The pop-up menus must exist before the MiniWindow that takes m_popupMenuMini.
// The bars must exist before m_parts is filled and WindowModes is made. m_pageControl, m_session,
// m_optionsPage, m_browsePage and m_displayPage are dereferenced here, so they must already be set
// when buildFrame runs.
void TMainWin::buildFrame()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kWindowColor);
    setPalette(pal);

    // Besides the menus, buildMenus also creates m_winProcess, m_ecdictImport and m_userDicExport,
    // and stores several View items in m_parts.
    buildMenus();
    buildPopupMenus();

    // The client stacks the mini strip, a one-pixel sunken line and the standard window from top
    // to bottom. The standard window takes all the remaining height (stretch 1).
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("MainWinClient"));
    auto *clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);

    m_miniWindow = new MiniWindow(m_popupMenuMini, client);
    clientLayout->addWidget(m_miniWindow);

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
    // With Qt::Widget the nested QMainWindow becomes a plain child widget inside the client,
    // rather than a top-level window, yet it still keeps its own dock and tool bar areas.
    m_normalWin->setWindowFlags(Qt::Widget);
    // PreventContextMenu stops the nested window from showing its own dock and tool bar menu, so
    // the tool bar's custom pop-up is the only one offered.
    m_normalWin->setContextMenuPolicy(Qt::PreventContextMenu);
    m_normalWin->setDockOptions(QMainWindow::AnimatedDocks);
    clientLayout->addWidget(m_normalWin, 1);

    buildToolBar();
    buildNavigation();
    // The tab widget is moved under the nested window so that it can become that window's central
    // widget.
    m_pageControl->setParent(m_normalWin);
    m_pageControl->setDocumentMode(true);
    m_normalWin->setCentralWidget(m_pageControl);
    setCentralWidget(client);

    buildStatusBar();

    // WindowModes receives every part it switches in one struct. The fullScreen, showBar, onTop
    // and hide* actions were already stored in m_parts by buildMenus, buildToolBar and
    // buildPopupMenus, so this line must come after all of them.
    m_parts.window = this;
    m_parts.quickBar = m_quickBar;
    m_parts.panelDock = m_panelDock;
    m_parts.toolBar = m_toolBar2;
    m_parts.pages = m_pageControl;
    m_parts.mini = m_miniWindow;
    m_parts.normalWin = m_normalWin;
    m_parts.splitter = splitter1;
    m_parts.showMiniWin = m_actShowMiniWin;
    // Many commands connected earlier call m_modes only when triggered. They work because m_modes
    // is set here, before the window can receive any clicks.
    m_modes = std::make_unique<WindowModes>(m_ctx, *m_session, m_parts);
    connect(m_modes.get(), &WindowModes::pointerMoved, m_status, &StatusBar::setPointerPosition);
    // Messages from the window modes stay in the status bar until another message replaces them,
    // instead of timing out.
    connect(m_modes.get(), &WindowModes::messageShown, m_status,
            [this](const QString &text) { m_status->setMessage(text, StatusBar::kUntilReplaced); });

    // The active header follows the page, however it was shown.
    connect(m_pageControl, &QTabWidget::currentChanged, this,
            [this](int index) { m_quickBar->setActiveHeader(headerOfPage(index)); });

    // Mouse position and display split.
    for (int i = 0; i < m_pageControl->count(); ++i)
        m_modes->trackMousePosition(m_pageControl->widget(i));
    // The appearance tab and the browse grid are registered on their own, in addition to the tab
    // widget's pages.
    m_modes->trackMousePosition(m_optionsPage->appearanceTab());
    m_modes->trackMousePosition(m_browsePage->grid());
    // The display page reports pointer positions itself, straight to the status bar.
    connect(m_displayPage, &DisplayPage::pointerMoved, m_status, &StatusBar::setPointerPosition);
    connect(m_displayPage, &DisplayPage::contextMenuRequested, m_popupMenuBar,
            [this](const QPoint &at) { m_popupMenuBar->popup(at); });

    // From here on, the window's own events also pass through eventFilter.
    installEventFilter(this);
}

void TMainWin::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenuBar"));

    // The menus get the object names F1 to F5, in their order on the bar.
    QMenu *file = bar->addMenu(QStringLiteral(u"文件(&F)"));
    file->setObjectName(QStringLiteral("F1"));
    QAction *newPlan = widgets::action(this, "mnNewPlan", QStringLiteral(u"计划向导(&N)"), "document-new");
    QAction *importPlan = widgets::action(this, "mnImportPlan", QStringLiteral(u"导入计划(&I)"), "document-open");
    // The chained assignment keeps the item in m_actInputList, so it can be enabled later, once
    // its target exists.
    QAction *inputList = m_actInputList = widgets::action(this, "CustomItemInputList", QStringLiteral(u"导入单词列表(&L)"), "view-list");
    QAction *saveDic = widgets::action(this, "mnSaveDic", QStringLiteral(u"保存字典(&S)"), "document-save");
    QAction *exit = widgets::action(this, "mnExit", QStringLiteral(u"退出(&X)"), "application-exit");
    // Commands of the study plan and the word list tools.
    newPlan->setEnabled(false);
    importPlan->setEnabled(false);
    inputList->setEnabled(false);
    // Only Save dictionary and Exit are connected here. The plan and word-list items stay
    // disabled.
    onTriggered(this, saveDic, [this] { mnSaveDicClick(); });
    onTriggered(this, exit, [this] { ApplicationClose(); });
    file->addActions({newPlan, importPlan, inputList, saveDic});
    file->addSeparator();
    file->addAction(exit);

    QMenu *edit = bar->addMenu(QStringLiteral(u"编辑(&E)"));
    edit->setObjectName(QStringLiteral("F2"));
    QAction *copy = widgets::action(this, "mnCopy", QStringLiteral(u"复制(&C)"), "edit-copy");
    QAction *del = widgets::action(this, "mnDelete", QStringLiteral(u"删除"), "edit-delete");
    onTriggered(this, copy, [this] { editCommand(true); });
    onTriggered(this, del, [this] { editCommand(false); });
    edit->addActions({copy, del});

    QMenu *view = bar->addMenu(QStringLiteral(u"视图(&V)"));
    view->setObjectName(QStringLiteral("F3"));
    QAction *showNorWin = widgets::action(this, "mnShowNorWin", QStringLiteral(u"标准窗口"), "video-display");
    // This item is also handed to WindowModes as m_parts.showMiniWin, so its check mark can follow
    // the mode.
    QAction *showMiniWin = m_actShowMiniWin = widgets::action(this, "mnShowMiniWin", QStringLiteral(u"迷你窗口"));
    QAction *activeTitle = widgets::action(this, "mnActiveTitle", QStringLiteral(u"活动窗口标题"), "focus-top-bar");
    // These View items go straight into m_parts, and WindowModes keeps their check marks.
    QAction *fullScreen = m_parts.fullScreen = widgets::action(this, "mnFullScreen", QStringLiteral(u"全屏"));
    QAction *showBar = m_parts.showBar = widgets::action(this, "mnShowBar", QStringLiteral(u"显示工具栏"));
    QAction *showMX = m_parts.showMX = widgets::action(this, "mnShowMX", QStringLiteral(u"显示快捷窗口"));
    QAction *showPageTitle = m_parts.showPageTitle = widgets::action(this, "mnShowPageTitle", QStringLiteral(u"显示页面标题"));
    QAction *onTop = m_parts.onTop = widgets::action(this, "mnOnTop", QStringLiteral(u"总在最上"));
    QAction *lang = widgets::action(this, "mnLang", QStringLiteral(u"语言"), "preferences-desktop-locale");
    QAction *statistics = widgets::action(this, "mnStatistics", QStringLiteral(u"学习统计"), "view-list");
    onTriggered(this, statistics, [this] { openPage(Page::Statistics); });
    // Checkable items carry no icon: the menu shows their check mark instead.
    for (QAction *a : {showMiniWin, fullScreen, showBar, showMX, showPageTitle, onTop})
        a->setCheckable(true);
    // Only the tool bar item starts checked, because the tool bar is visible when the frame is
    // built.
    showBar->setChecked(true);
    // The window-title mode comes with its own window.
    activeTitle->setEnabled(false);
    // The item only asks the session to toggle the mini mode. Because onTriggered undid Qt's
    // inversion, the mark changes only if something sets it.
    onTriggered(this, showMiniWin, [this] { m_session->toggleMini(); });
    // Standard window does the same thing as clicking the navigation bar's second header.
    onTriggered(this, showNorWin, [this] { mxOutlookBarHeader2Click(); });
    onTriggered(this, fullScreen, [this] { m_session->toggleFullScreen(); });
    // This item and the tool bar pop-up's hideBar item run the same WindowModes command.
    onTriggered(this, showBar, [this] { m_modes->PM_HideBarClick(); });
    onTriggered(this, showMX, [this] { m_modes->mnShowMXClick(); });
    onTriggered(this, showPageTitle, [this] { m_modes->mnShowPageTitleClick(); });
    onTriggered(this, onTop, [this] { m_modes->mnOnTopClick(); });
    m_langMenu = new QMenu(this);
    m_langMenu->setObjectName(QStringLiteral("mnLangFiles"));
    lang->setMenu(m_langMenu);
    // The language menu is rebuilt each time it opens, so files added or removed while the program
    // runs show up.
    connect(m_langMenu, &QMenu::aboutToShow, this, [this] { fillLanguageMenu(); });
    view->addActions({showNorWin, showMiniWin, activeTitle, statistics});
    view->addSeparator();
    view->addActions({fullScreen, showBar, showMX, showPageTitle, onTop, lang});

    QMenu *tools = bar->addMenu(QStringLiteral(u"工具(&T)"));
    tools->setObjectName(QStringLiteral("F4"));
    QAction *borelDic = widgets::action(this, "mnBorelDic", QStringLiteral(u"Borel字典"), "accessories-dictionary");
    QAction *dicBrowse = widgets::action(this, "mnDicBrowse", QStringLiteral(u"词库浏览"), "x-office-spreadsheet");
    QAction *editDic = widgets::action(this, "mnEditDic", QStringLiteral(u"编辑单词"), "document-edit");
    QAction *options = widgets::action(this, "mnOptions", QStringLiteral(u"选项(&O)"), "preferences-system");
    QAction *importEcdict = widgets::action(this, "mnImportEcdict", QStringLiteral(u"导入 ECDICT 词库(&I)..."), "document-open");
    // The progress window is made hidden here, because the ECDICT import on the next lines needs
    // it.
    m_winProcess = new TWinProcess(this);
    m_winProcess->hide();
    QAction *voiceCoverage = m_actVoiceCoverage = widgets::action(this, "mnVoiceCoverage", QStringLiteral(u"真人语音覆盖检查(&V)..."), "audio-volume-high");
    voiceCoverage->setEnabled(false);
    m_ecdictImport = new EcdictImportAction(m_ctx, asker(), this, m_winProcess);
    onTriggered(this, importEcdict, [this] { m_ecdictImport->mnImportEcdictClick(); });
    // The Tools items call the same handlers as the navigation bar's buttons in the third and
    // fourth groups.
    onTriggered(this, borelDic, [this] { OutlookButton7Click(); });
    onTriggered(this, dicBrowse, [this] { OutlookButton8Click(); });
    onTriggered(this, editDic, [this] { OutlookButton9_Click(); });
    onTriggered(this, options, [this] { OutlookButton9Click(); });
    tools->addActions({borelDic, dicBrowse, editDic});
    tools->addSeparator();
    tools->addAction(importEcdict);
    tools->addAction(voiceCoverage);
    // The two export items sit between the voice-coverage item and the separator before Options.
    buildExportItems(tools);
    tools->addSeparator();
    tools->addAction(options);

    QMenu *help = bar->addMenu(QStringLiteral(u"帮助(&H)"));
    help->setObjectName(QStringLiteral("F5"));
    QAction *helpItem = widgets::action(this, "mnHelp", QStringLiteral(u"帮助"), "help-browser");
    QAction *about = m_actAbout = widgets::action(this, "mnAbout", QStringLiteral(u"关于"), "help-about");
    // Help is connected here. About stays disabled until its window is connected.
    onTriggered(this, helpItem, [this] { tbtnHelpClick(); });
    // The about window.
    about->setEnabled(false);
    help->addActions({helpItem, about});
}

// The user dictionary taken out as a word book (offered for study at once)
// or as a file for Anki.
void TMainWin::buildExportItems(QMenu *tools)
{
    QAction *toBook = widgets::action(this, "mnExportWordBook", QStringLiteral(u"生词本导出为词库(&L)"), "document-new");
    QAction *toAnki = widgets::action(this, "mnExportAnki", QStringLiteral(u"生词本导出到 Anki(&A)..."), "document-save");
    // Adding a word book asks the catalogue to pick up new books. m_catalogue is read when the
    // signal fires, not now, so it only has to be set by then.
    m_userDicExport = new UserDicExportAction(m_ctx, asker(), this);
    connect(m_userDicExport, &UserDicExportAction::wordBookAdded, this, [this] { m_catalogue->addNewBooks(); });
    // A request to study the exported book makes the catalogue switch to that book by name.
    connect(m_userDicExport, &UserDicExportAction::studyRequested, this, [this](const QString &name) {
        m_catalogue->choosedicChange(name);
    });
    onTriggered(this, toBook, [this] { m_userDicExport->mnExportWordBookClick(); });
    onTriggered(this, toAnki, [this] { m_userDicExport->mnExportAnkiClick(); });
    tools->addActions({toBook, toAnki});
}

void TMainWin::fillLanguageMenu()
{
    // Items from the previous opening are cleared before the folder is listed again.
    m_langMenu->clear();
    // The setting holds the folder's key name followed by a file name. Each file found below is
    // compared against it.
    const QString current = keys::kLanguageFile.read(m_ctx.setupIni());
    const QDir dir(paths::toLocalPath(m_ctx.appPath() + QStringLiteral("\\Lang")));
    // Both patterns are listed so that upper-case extensions are found on case-sensitive file
    // systems. Sorting ignores case, so for example English.ini, french.INI and German.ini come
    // out in that order.
    const QStringList files = dir.entryList({QStringLiteral("*.ini"), QStringLiteral("*.INI")}, QDir::Files,
                                            QDir::Name | QDir::IgnoreCase);
    for (const QString &name : files) {
        // The caption is the name read from the language file itself; the file name is only used
        // to find it.
        QAction *item = m_langMenu->addAction(uilanguage::languageName(dir.filePath(name)));
        item->setCheckable(true);
        // The comparison ignores case. A stored value ending in ENGLISH.INI therefore checks the
        // item for English.ini, as long as the folder prefix matches.
        item->setChecked(current.compare(inikey::name(keys::kLanguageFolder) + name, Qt::CaseInsensitive) == 0);
        // The file name is copied into the slot, so each item keeps its own file after the loop
        // moves on.
        connect(item, &QAction::triggered, this, [this, name] { asker().guarded(this, [&] { mnLangClick(name); }); });
    }
    // With no language files, the menu shows a single disabled dash so that it never opens empty.
    if (files.isEmpty())
        m_langMenu->addAction(QStringLiteral("-"))->setEnabled(false);
}

void TMainWin::mnLangClick(const QString &fileName)
{
    // The value is written in the same folder-plus-file form that fillLanguageMenu compares
    // against, so the chosen item shows as checked the next time the menu opens.
    keys::kLanguageFile.write(m_ctx.setupIni(), inikey::name(keys::kLanguageFolder) + fileName);
    // Nothing is reloaded now. The user is only told, through message 113 or its fallback text,
    // when the change takes effect.
    asker().information(this, m_ctx.messageText(QStringLiteral("113"),
                                                 QStringLiteral("The new language shows the next time the program starts.")));
}

void TMainWin::buildToolBar()
{
    // The tool bar is created under the nested standard window and added to that window's top area
    // at the end of this method, not to the outer window.
    m_toolBar2 = new QToolBar(m_normalWin);
    m_toolBar2->setObjectName(QStringLiteral("ToolBar2"));
    m_toolBar2->setWindowTitle(QStringLiteral("ToolBar2"));
    m_toolBar2->setIconSize(QSize(16, 16));
    // Right-clicking the tool bar opens the shared bar pop-up at the click's screen position.
    m_toolBar2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_toolBar2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_popupMenuBar->popup(m_toolBar2->mapToGlobal(pos)); });

    m_input = new QLineEdit(m_toolBar2);
    m_input->setObjectName(QStringLiteral("Input"));
    // The word input sits first on the bar, with a fixed width of 160 pixels.
    m_input->setFixedWidth(160);
    m_input->setClearButtonEnabled(true);
    QAction *speak = m_actSpeak = widgets::action(this, "tBtnSpeak", QStringLiteral(u"发音"), "audio-volume-high");
    // The main player has all five actions, including the first-item action. The pop-up player is
    // made without it.
    m_mainPlayer = PlayerCommands::make(this, "TBFirst", "tbPlay", "tbPause", "tbPre", "tbNext");
    QAction *font = m_actFont = widgets::action(this, "tBtnFont", QStringLiteral(u"字体"), "font-select");
    QAction *goMini = widgets::action(this, "tbGoMiniWin", QStringLiteral(u"迷你窗口"), "view-restore");
    // The full-screen button goes into m_parts, so WindowModes can keep it in step with the View
    // item of the same name.
    QAction *fullScreen = m_parts.fullScreenButton = widgets::action(this, "btnFullScreen", QStringLiteral(u"全屏"), "view-fullscreen");
    QAction *setting = widgets::action(this, "tBtnSetting", QStringLiteral(u"选项"), "preferences-system");
    QAction *help = widgets::action(this, "tbtnHelp", QStringLiteral(u"帮助"), "help-browser");
    QAction *infor = m_actInfor = widgets::action(this, "tBtnInfor", QStringLiteral(u"关于"), "help-about");
    QAction *close = widgets::action(this, "tBtnClose", QStringLiteral(u"退出"), "application-exit");
    fullScreen->setCheckable(true);
    // Speech, the player, the fonts and the about window are connected by
    // their owners.
    for (QAction *a : {speak, font, infor})
        a->setEnabled(false);
    // Go to mini, Options, Help and Exit call the same handlers as their menu counterparts.
    onTriggered(this, goMini, [this] { m_session->toggleMini(); });
    onTriggered(this, fullScreen, [this] { m_session->toggleFullScreen(); });
    onTriggered(this, setting, [this] { OutlookButton9Click(); });
    onTriggered(this, help, [this] { tbtnHelpClick(); });
    onTriggered(this, close, [this] { ApplicationClose(); });

    m_toolBar2->addWidget(m_input);
    m_toolBar2->addAction(speak);
    m_toolBar2->addSeparator();
    m_toolBar2->addActions(
        {m_mainPlayer.first, m_mainPlayer.play, m_mainPlayer.pause, m_mainPlayer.pre, m_mainPlayer.next});
    m_toolBar2->addSeparator();
    m_toolBar2->addActions({font, goMini, fullScreen, setting});
    m_toolBar2->addSeparator();
    m_toolBar2->addActions({help, infor, close});
    m_toolBar2->addSeparator();
    m_normalWin->addToolBar(Qt::TopToolBarArea, m_toolBar2);
}

void TMainWin::buildNavigation()
{
    m_panelDock = new QDockWidget(m_normalWin);
    m_panelDock->setObjectName(QStringLiteral("PanelDock"));
    // The navigation panel can be moved and floated but not closed. It can dock only on the left
    // or the right.
    m_panelDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_panelDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // Docked, the panel has no title; floating, it has one to drag it by.
    auto *noTitle = new QWidget(m_panelDock);
    // An empty widget as the title bar removes the docked title. The slot below swaps the default
    // title back in while the panel floats, and the empty one out again.
    m_panelDock->setTitleBarWidget(noTitle);
    connect(m_panelDock, &QDockWidget::topLevelChanged, this, [this, noTitle](bool floating) {
        m_panelDock->setTitleBarWidget(floating ? nullptr : noTitle);
    });

    // The dock keeps its width when only the bar is hidden.
    auto *dockContents = new QWidget(m_panelDock);
    dockContents->setObjectName(QStringLiteral("PanelDockContents"));
    // The 121-pixel minimum matches the width resizeDocks sets below. The 1-pixel right margin
    // leaves a thin line between the bar and the pages.
    dockContents->setMinimumWidth(121);
    auto *dockLayout = new QVBoxLayout(dockContents);
    dockLayout->setContentsMargins(0, 0, 1, 0);
    m_quickBar = new OutlookBar(dockContents);
    m_quickBar->setMinimumWidth(100);
    dockLayout->addWidget(m_quickBar);
    m_panelDock->setWidget(dockContents);
    m_normalWin->addDockWidget(Qt::LeftDockWidgetArea, m_panelDock);
    m_normalWin->resizeDocks({m_panelDock}, {121}, Qt::Horizontal);

    // Every navigation icon is drawn in white (kNavigationInk), for contrast on the bar.
    auto button = [this](OutlookHeader *header, const char *name, const QString &caption, const char *icon) {
        return m_quickBar->addButton(header, QString::fromLatin1(name), caption,
                                     icons::get(QString::fromLatin1(icon), kNavigationInk));
    };
    OutlookHeader *h1 = m_quickBar->addHeader(QStringLiteral("mxOutlookBarHeader1"), QStringLiteral(u"学习计划"));
    button(h1, "OutlookButton1", QStringLiteral(u"当前计划"), "x-office-calendar");
    QToolButton *stats = button(h1, "OutlookButtonStatistics", QStringLiteral(u"学习统计"), "view-list");
    OutlookHeader *h2 = m_quickBar->addHeader(QStringLiteral("mxOutlookBarHeader2"), QStringLiteral(u"执行计划"));
    QToolButton *b4 = button(h2, "OutlookButton4", QStringLiteral(u"标准窗口"), "video-display");
    QToolButton *b5 = button(h2, "OutlookButton5", QStringLiteral(u"迷你窗口"), "view-restore");
    QToolButton *b6 = button(h2, "OutlookButton6", QStringLiteral(u"窗口标题"), "focus-top-bar");
    OutlookHeader *h3 = m_quickBar->addHeader(QStringLiteral("mxOutlookBarHeader3"), QStringLiteral(u"字典工具"));
    QToolButton *b7 = button(h3, "OutlookButton7", QStringLiteral(u"Borel字典"), "accessories-dictionary");
    QToolButton *b8 = button(h3, "OutlookButton8", QStringLiteral(u"词库浏览"), "x-office-spreadsheet");
    QToolButton *b9_ = button(h3, "OutlookButton9_", QStringLiteral(u"编辑单词"), "document-edit");
    OutlookHeader *h4 = m_quickBar->addHeader(QStringLiteral("mxOutlookBarHeader4"), QStringLiteral(u"其它相关"));
    QToolButton *b9 = button(h4, "OutlookButton9", QStringLiteral(u"选项"), "preferences-system");
    QToolButton *b11_ = m_tipsButton = button(h4, "OutlookButton11_", QStringLiteral(u"每日一贴"), "dialog-information");
    OutlookHeader *h5 = m_quickBar->addHeader(QStringLiteral("mxOutlookBarHeader5"), QStringLiteral(u"关于"));
    QToolButton *b11 = m_aboutButton = button(h5, "OutlookButton11", QStringLiteral(u"关于Tarvel"), "help-about");
    // m_headers holds the five headers in top-to-bottom order.
    m_headers = {h1, h2, h3, h4, h5};
    m_winTitleButton = b6;
    // The second group starts open before any page change updates it.
    m_quickBar->setActiveHeader(h2);

    // Each navigation button runs its command through asker().guarded, like the menu commands.
    auto guardedClick = [this](QToolButton *b, auto command) {
        connect(b, &QToolButton::clicked, this, [this, command] { asker().guarded(this, command); });
    };
    guardedClick(b4, [this] { mxOutlookBarHeader2Click(); });
    guardedClick(b5, [this] { m_session->toggleMini(); });
    guardedClick(stats, [this] { openPage(Page::Statistics); });
    guardedClick(b7, [this] { OutlookButton7Click(); });
    guardedClick(b8, [this] { OutlookButton8Click(); });
    guardedClick(b9_, [this] { OutlookButton9_Click(); });
    guardedClick(b9, [this] { OutlookButton9Click(); });
    // The window-title mode, the tips and the about window.
    for (QToolButton *b : {b6, b11_, b11})
        b->setEnabled(false);

    // Any header that is not h1 to h4 is handled as the fifth header.
    connect(m_quickBar, &OutlookBar::headerClicked, this, [this, h1, h2, h3, h4](OutlookHeader *h) {
        asker().guarded(this, [&] {
            if (h == h1)
                mxOutlookBarHeader1Click();
            else if (h == h2)
                mxOutlookBarHeader2Click();
            else if (h == h3)
                mxOutlookBarHeader3Click();
            else if (h == h4)
                mxOutlookBarHeader4Click();
            else
                mxOutlookBarHeader5Click();
        });
    });
    // A double click on any header runs the first header's double-click handler, without the
    // guarded wrapper.
    connect(m_quickBar, &OutlookBar::headerDoubleClicked, this, [this] { mxOutlookBarHeader1DblClick(); });
    // Clicking the bar outside its headers and buttons does the same as the View menu's
    // quick-window item.
    connect(m_quickBar, &OutlookBar::barClicked, this, [this] { m_modes->mnShowMXClick(); });
}

void TMainWin::buildPopupMenus()
{
    // This menu must exist before the MiniWindow is built, because buildFrame hands it over.
    m_popupMenuMini = new QMenu(this);
    m_popupMenuMini->setObjectName(QStringLiteral("PopupMenuMini"));
    // Its caption and icon follow the mode.
    QAction *n7 = m_actN7 = widgets::action(this, "N7", QString());
    QAction *winTitle = m_actWinTitle = widgets::action(this, "mnShowOnWinTitle", QStringLiteral("WinTitle Show"), "focus-top-bar");
    m_popupPlayer = PlayerCommands::make(this, nullptr, "N2", "N3", "N4", "N5");
    QAction *modifyData = widgets::action(this, "mnModifyData", QStringLiteral("ModifyData"), "document-edit");
    QAction *top = widgets::action(this, "MiniPmTop", QStringLiteral(u"窗口上方"));
    QAction *bottom = widgets::action(this, "MiniPmBotom", QStringLiteral(u"窗口下方"));
    QAction *none = widgets::action(this, "MiniPmNone", QStringLiteral(u"任意位置"));
    QAction *onTopPU = m_parts.onTopPopup = widgets::action(this, "mnOnTopPU", QStringLiteral(u"总在最上"));
    // The update item also starts with an empty caption.
    QAction *checkUpdate = widgets::action(this, "CheckUpdate1", QString(), "web-browser");
    QAction *help1 = widgets::action(this, "mnHelp1", QStringLiteral("Help"), "help-browser");
    QAction *n8 = widgets::action(this, "N8", QStringLiteral(u"退出"), "application-exit");
    // This is a second on-top action next to View's onTop. Both run mnOnTopClick, and both are in
    // m_parts so that WindowModes can mark them alike.
    onTopPU->setCheckable(true);
    // The window-title mode is offered once captions can be written.
    winTitle->setEnabled(false);
    onTriggered(this, n7, [this] { m_session->toggleMini(); });
    onTriggered(this, modifyData, [this] { OutlookButton9_Click(); });
    // The three placement items run the matching WindowModes placement command for the mini strip.
    onTriggered(this, top, [this] { m_modes->MiniPmTopClick(); });
    onTriggered(this, bottom, [this] { m_modes->MiniPmBotomClick(); });
    onTriggered(this, none, [this] { m_modes->MiniPmNoneClick(); });
    onTriggered(this, onTopPU, [this] { m_modes->mnOnTopClick(); });
    onTriggered(this, checkUpdate, [this] { CheckUpdate1Click(); });
    onTriggered(this, help1, [this] { tbtnHelpClick(); });
    onTriggered(this, n8, [this] { ApplicationClose(); });
    m_popupMenuMini->addActions({n7, winTitle});
    m_popupMenuMini->addSeparator();
    m_popupMenuMini->addActions({m_popupPlayer.play, m_popupPlayer.pause, m_popupPlayer.pre, m_popupPlayer.next});
    m_popupMenuMini->addSeparator();
    m_popupMenuMini->addAction(modifyData);
    m_popupMenuMini->addSeparator();
    m_popupMenuMini->addActions({top, bottom, none});
    m_popupMenuMini->addSeparator();
    m_popupMenuMini->addAction(onTopPU);
    m_popupMenuMini->addSeparator();
    m_popupMenuMini->addActions({checkUpdate, help1});
    m_popupMenuMini->addSeparator();
    m_popupMenuMini->addAction(n8);

    // The bar pop-up is shared by the tool bar's context menu and the display page's context
    // request.
    m_popupMenuBar = new QMenu(this);
    m_popupMenuBar->setObjectName(QStringLiteral("PopupMenuBar"));
    QAction *hideMenu = m_parts.hideMenu = widgets::action(this, "PM_HideMenu", QStringLiteral(u"隐藏菜单"));
    QAction *hideBar = m_parts.hideBar = widgets::action(this, "PM_HideBar", QStringLiteral(u"隐藏工具栏"));
    QAction *hideStatus = m_parts.hideStatus = widgets::action(this, "PM_HideStatus", QStringLiteral(u"隐藏状态栏"));
    // All three items start checked. Their later marks go through m_parts to WindowModes.
    for (QAction *a : {hideMenu, hideBar, hideStatus}) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    onTriggered(this, hideMenu, [this] { m_modes->PM_HideMenuClick(); });
    // This item runs the same command as View's tool bar item.
    onTriggered(this, hideBar, [this] { m_modes->PM_HideBarClick(); });
    onTriggered(this, hideStatus, [this] { m_modes->PM_HideStatusClick(); });
    m_popupMenuBar->addActions({hideMenu, hideBar, hideStatus});
    m_popupMenuBar->addSeparator();
}

void TMainWin::buildStatusBar()
{
    // m_status must exist before buildFrame connects the window modes and the display page to it,
    // which is why buildFrame calls this method before those connects.
    m_status = new StatusBar(this);
    setStatusBar(m_status);
}

} // namespace tarvel
