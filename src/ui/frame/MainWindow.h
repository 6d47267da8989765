#pragma once

#include "ui/base/Page.h"
#include "ui/frame/PlayerCommands.h"
#include "ui/frame/WindowModes.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QDockWidget;
class QLineEdit;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace tarvel {

class AppContext;
class Asker;
class IniFile;
namespace study {
class StudySession;
}
class BrowsePage;
class DisplayPage;
class EditorPage;
class LookupPage;
class MiniWindow;
class Navigator;
class OptionsPage;
class OutlookBar;
class PlanPage;
class StatisticsPage;
class StatusBar;

// The pages the window shows, in the order of Page.
struct PageSet {
    PlanPage *plan = nullptr;
    DisplayPage *display = nullptr;
    LookupPage *lookup = nullptr;
    BrowsePage *browse = nullptr;
    EditorPage *editor = nullptr;
    OptionsPage *options = nullptr;
    StatisticsPage *statistics = nullptr;
};

// The window's one set of commands: every menu item, tool button, pop-up
// menu item and key, each a QAction named after its control (for the
// language files and tests). Commands the frame does not carry out itself
// are disabled until their owner connects them (see runOnTrigger).
struct WindowCommands {
    // File menu.
    QAction *newPlan, *importPlan, *importWordList, *saveBook, *exit;
    // Edit menu.
    QAction *copy, *deleteSelection;
    // View menu.
    QAction *showStandard, *toggleStrip, *activeTitle, *statistics, *fullScreen, *showToolBar, *showNavigation,
        *showPageTitles, *onTop, *language;
    // Tools menu.
    QAction *lookUp, *browse, *editEntry, *importEcdict, *voiceCoverage, *exportWordBook, *exportAnki, *options;
    // Help menu.
    QAction *help, *about;
    // Tool bar.
    QAction *speak, *font, *goStrip, *fullScreenButton, *settings, *helpButton, *info, *close;
    PlayerCommands player;
    // The strip's pop-up menu, which the tray icon's menu copies.
    QAction *stripToggle, *titleDisplay, *modifyEntry, *alignTop, *alignBottom, *alignNone, *onTopPopup,
        *checkUpdate, *helpPopup, *quit;
    PlayerCommands popupPlayer;
    // The bars' pop-up menu.
    QAction *hideMenu, *hideToolBar, *hideStatusBar;
    // Keys that are no menu item: the title display, the about header.
    QAction *titleDisplayKey, *aboutHeaderKey;
};

// The main window: menus, tool bar, navigation bar, pages, the strip and the
// status bar, and the window's own state (its form, bars and place) with
// its settings. What the commands do is connected by their owners.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(AppContext &ctx, Asker &asker, study::StudySession &session, const PageSet &pages,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    const WindowCommands &commands() const { return m_commands; }
    Navigator &navigator() const { return *m_navigator; }
    WindowModes &modes() const { return *m_modes; }
    StatusBar *status() const { return m_status; }
    MiniWindow *strip() const { return m_strip; }
    QLineEdit *input() const { return m_input; }
    QTabWidget *pageControl() const { return m_pageControl; }
    QMenu *stripMenu() const { return m_stripMenu; }
    // The navigation bar's buttons that open no page.
    QToolButton *stripButton() const { return m_stripButton; }
    QToolButton *titleDisplayButton() const { return m_titleButton; }
    QToolButton *tipsButton() const { return m_tipsButton; }
    QToolButton *aboutButton() const { return m_aboutButton; }

    // Asked before the window closes; false keeps it open.
    void setCloseHandler(std::function<bool()> handler) { m_closeHandler = std::move(handler); }

    // The frame's settings: bars, pin, place and size, window state; true
    // when the window is to start as the strip.
    bool restoreWindowState();
    // The stored normal, minimized or maximized state.
    void applyStoredWindowState();
    void writeWindowState();
    // The frame's part of the settings, written into the open batch.
    void saveSettings(IniFile &ini);
    // The strip's pop-up menu's first item for the current form: back to
    // the standard window from the strip, into the strip otherwise.
    void updateStripItem();
    // The title display is offered only where captions can be written; why
    // not shows as the tool tip.
    void offerTitleDisplay(bool available, const QString &why);
    // Back from minimized and to the front; full screen and maximized stay.
    void bringToFront();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildPopupMenus();
    void buildToolBar();
    void buildNavigation();
    void assignKeys();
    void connectFrameCommands();
    void fillLanguageMenu();
    void chooseLanguage(const QString &fileName);
    QString caption(const char *key) const;
    QAction *command(const char *name, const char *icon = nullptr);

    AppContext &m_ctx;
    Asker &m_asker;
    study::StudySession &m_session;
    PageSet m_pages;
    WindowCommands m_commands{};
    FrameParts m_parts;
    std::unique_ptr<WindowModes> m_modes;
    Navigator *m_navigator = nullptr;
    QTabWidget *m_pageControl = nullptr;
    QMainWindow *m_normalWin = nullptr;
    MiniWindow *m_strip = nullptr;
    QToolBar *m_toolBar = nullptr;
    QLineEdit *m_input = nullptr;
    QDockWidget *m_panelDock = nullptr;
    OutlookBar *m_quickBar = nullptr;
    StatusBar *m_status = nullptr;
    QMenu *m_stripMenu = nullptr;
    QMenu *m_barsMenu = nullptr;
    QMenu *m_langMenu = nullptr;
    QToolButton *m_stripButton = nullptr;
    QToolButton *m_titleButton = nullptr;
    QToolButton *m_tipsButton = nullptr;
    QToolButton *m_aboutButton = nullptr;
    std::function<bool()> m_closeHandler;
};

} // namespace tarvel
