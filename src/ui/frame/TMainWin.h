#pragma once

#include "core/lookup/DetailsDic.h"
#include "core/words/WordTable.h"
#include "ui/base/Page.h"
#include "ui/frame/PlayerCommands.h"
#include "ui/frame/WindowModes.h"
#include "ui/platform/Platform.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QDockWidget;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace tarvel {

class AppContext;
namespace study {
class BookSession;
class StudySession;
enum class DisplayMode;
}
class BrowsePage;
class CatalogueController;
class EcdictImportAction;
class UserDicExportAction;
class LookupController;
class DesktopShell;
class DisplayPage;
class EditorPage;
class LookupPage;
class MiniWindow;
class OptionsPage;
class StatisticsPage;
class OutlookBar;
class OutlookHeader;
class PlanPage;
class SplashForm;
class StatusBar;
class TAboutWin;
class TTipsWin;
class TWinProcess;
class VoiceCoverageGroup;
class WordListImportAction;
class SpeechService;
class WebSearchController;
class WindowModes;
class TitleDisplay;

// The main window: builds the pages, the frame and the controllers, connects
// them, runs the start-up sequence and the exit command.
//
// Every menu item, tool button and pop-up menu item is a QAction named after
// its control (for the language files and tests); the navigation bar's
// headers and buttons are named widgets. Commands whose target is not built
// yet are disabled.
class TMainWin : public QMainWindow {
    Q_OBJECT
public:
    // platform: the desktop's services (Platform::system(), or fakes).
    TMainWin(AppContext &ctx, Platform platform, QWidget *parent = nullptr);
    ~TMainWin() override;

    // The start-up sequence; the splash shows its progress and is closed at
    // the end (also when a step fails).
    void FormCreate(SplashForm *splash);

    WordTable &wordTable() { return m_table; }
    // What every page and command of the window asks the user with.
    Asker &asker() const { return *m_platform.asker; }
    study::BookSession &bookSession() { return *m_book; }
    // The study state every page, the strip and the frame show.
    study::StudySession &session() { return *m_session; }
    // The controllers, for driving the window as a user would.
    LookupController *lookupController() const { return m_lookup; }
    EcdictImportAction *ecdictImport() const { return m_ecdictImport; }
    UserDicExportAction *userDicExport() const { return m_userDicExport; }
    WordListImportAction *wordListImport() const { return m_wordListImport; }
    WindowModes &modes() const { return *m_modes; }

    StatusBar *status() const { return m_status; }

    // Frame restore and store.
    void SetMainWin();
    void SetWindowsState();
    void WriteWindoState();
    void SetActiveMainPanel();
    void SaveActiveMainPanel();

    // Commands.
    void ApplicationClose();
    void SaveINIFile();
    void mnSaveDicClick();
    void tbtnHelpClick();
    void CheckUpdate1Click();
    void mxOutlookBarHeader1Click();
    void mxOutlookBarHeader2Click();
    void mxOutlookBarHeader3Click();
    void mxOutlookBarHeader4Click();
    void mxOutlookBarHeader5Click();
    void mxOutlookBarHeader1DblClick();
    void OutlookButton7Click();
    void OutlookButton8Click();
    void OutlookButton9Click();
    void OutlookButton9_Click();
    void mnLangClick(const QString &fileName);
    void NailClick();
    void MiniBtnCloseClick();
    // The tray icon with its menu of the mini window's commands; while it
    // shows, the window's taskbar button is taken off.
    void SetNotifyIcon();
    // The mini menu's first item for the current mode: back to the standard
    // window in mini mode, into the mini window otherwise.
    void SetNofityIconMenu();
    // A left click on the tray icon: the window comes back and to the front,
    // with its taskbar button.
    void NotifyIconClick();
    // Title display: the window minimizes and the shown word goes into the
    // caption of the window in front; the menu item restarts it when it runs.
    void OutlookButton6Click();
    void mnShowOnWinTitleClick();
    TitleDisplay &titleDisplay() const { return *m_title; }
    // Opens a page the way its navigation command does.
    void openPage(tarvel::Page page);

Q_SIGNALS:
    // The Alt key was tapped in the window: pressed and released with no
    // other key or mouse button in between.
    void altTapped();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createPages();
    void prerenderLookupPage();
    void buildFrame();
    void setupSpeech();
    void setupLookup();
    void connectSubsystems();
    // The session's news in the status bar.
    void connectStudyStatus();
    void setupStudy();
    void setupTools();
    void setupTitleDisplay();
    // The window's form changed: the title display, the tray icon and its
    // menu follow it.
    void modeChanged(study::DisplayMode now, study::DisplayMode before);
    // Fills the entry editor with the plan's books and the shown word.
    void fillEditor();
    // Disables the title display where captions cannot be written.
    void offerTitleDisplay();
    // Shows a page and opens its header in the navigation bar.
    void showPage(Page page);
    OutlookHeader *headerOfPage(int index) const;
    void buildMenus();
    void buildExportItems(QMenu *tools);
    void buildToolBar();
    void buildNavigation();
    void buildStatusBar();
    // The settings, plan and language files that are there but cannot be
    // used (IniFile::isDamaged), as local paths.
    QStringList damagedSettings() const;
    void buildPopupMenus();
    void fillLanguageMenu();
    void LoadDefaultDic();
    void FormKeyDown(QKeyEvent *event);
    void editCommand(bool copy);
    // The settings saved; the errors' texts.
    QStringList saveSettings();
    enum class Leave { Saved, Unsaved, Stay };
    // The one way the word book is saved when it is left: for another book,
    // for a new book made from a list, at the end of the program. Saves the
    // book (when saveBook), then whatever also saves; when anything failed
    // (errors holds what failed before) asks question after the errors: yes
    // goes on without saving (Unsaved), no stays (Stay).
    Leave saveOrAsk(const QString &question, bool saveBook, QStringList errors = {},
                    const std::function<QStringList()> &also = {});
    // Leaves the loaded book for another: saved or asked, and the plan's
    // place in it remembered. False: the user stays in it.
    bool leaveBook();
    // A new book made from a list is the table's book now: the plan takes it
    // up from its first row.
    void takeUpImportedBook(const QString &dicName);
    // Closes the windows of the program's own that have no parent.
    void closeOwnWindows();
    // Asked when saving failed at the end of the program.
    QString quitQuestion() const;

    AppContext &m_ctx;
    Platform m_platform;
    WordTable m_table;
    // The loaded book's marks, log and saves.
    std::unique_ptr<study::BookSession> m_book;
    std::unique_ptr<study::StudySession> m_session;
    // The details dictionary as the entry editor reads and writes it (the
    // lookup keeps its own reader; both see every rewrite of the files).
    DetailsDic m_details{m_ctx};
    // [Layout] ShowMiniWin: the start-up opens the strip.
    bool m_startInMini = false;

    QTabWidget *m_pageControl = nullptr;
    PlanPage *m_planPage = nullptr;
    DisplayPage *m_displayPage = nullptr;
    LookupPage *m_lookupPage = nullptr;
    BrowsePage *m_browsePage = nullptr;
    EditorPage *m_editorPage = nullptr;
    OptionsPage *m_optionsPage = nullptr;
    StatusBar *m_status = nullptr;
    StatisticsPage *m_statisticsPage = nullptr;
    // Speech: machine voice, recorded voice and the repeat timer.
    SpeechService *m_speech = nullptr;

    // Dictionaries, lookup and the web dictionaries.
    CatalogueController *m_catalogue = nullptr;
    EcdictImportAction *m_ecdictImport = nullptr;
    UserDicExportAction *m_userDicExport = nullptr;
    LookupController *m_lookup = nullptr;
    WebSearchController *m_web = nullptr;

    // Progress, about and tips windows; the word list tools.
    TWinProcess *m_winProcess = nullptr;
    // Windows of their own: the main window's language rows do not reach them.
    std::unique_ptr<TAboutWin> m_aboutWin;
    std::unique_ptr<TTipsWin> m_tipsWin;
    WordListImportAction *m_wordListImport = nullptr;
    VoiceCoverageGroup *m_voiceCoverage = nullptr;

    // Frame.
    QMainWindow *m_normalWin = nullptr;
    MiniWindow *m_miniWindow = nullptr;
    QToolBar *m_toolBar2 = nullptr;
    QLineEdit *m_input = nullptr;
    QDockWidget *m_panelDock = nullptr;
    OutlookBar *m_quickBar = nullptr;
    QMenu *m_popupMenuMini = nullptr;
    QMenu *m_popupMenuBar = nullptr;
    // The tray icon's menu: the mini window's commands in a menu of its own.
    QMenu *m_trayMenu = nullptr;
    QMenu *m_langMenu = nullptr;
    // The commands read or connected after the frame is built.
    QAction *m_actShowMiniWin = nullptr;
    // The window, bars and menu items the window modes act on.
    FrameParts m_parts;
    QAction *m_actSpeak = nullptr;
    // The tools windows' commands.
    QAction *m_actInputList = nullptr;
    QAction *m_actAbout = nullptr;
    QAction *m_actInfor = nullptr;
    QAction *m_actVoiceCoverage = nullptr;
    QToolButton *m_aboutButton = nullptr;
    QToolButton *m_tipsButton = nullptr;
    QAction *m_actFont = nullptr;
    PlayerCommands m_mainPlayer;
    PlayerCommands m_popupPlayer;
    void connectPlayer(const PlayerCommands &commands);
    std::array<OutlookHeader *, 5> m_headers{};
    QToolButton *m_winTitleButton = nullptr;
    std::unique_ptr<WindowModes> m_modes;
    TitleDisplay *m_title = nullptr;
    QAction *m_actWinTitle = nullptr;
    // The mini menu's first item: into or out of the mini window.
    QAction *m_actN7 = nullptr;

    // Set when the exit command has confirmed; the close handler then only
    // saves the settings. Set with m_skipSaving when the user chose to quit
    // after a failed save.
    bool m_exitConfirmed = false;
    // The key press last handled, to handle each once.
    struct KeySeen {
        const void *event = nullptr;
        quint64 timestamp = 0;
        int key = 0;
        bool operator==(const KeySeen &) const = default;
    };
    KeySeen m_lastKey;
    // An Alt press is waiting for its release to count as a tap.
    bool m_altArmed = false;
    void trackAltTap(QObject *watched, QEvent *event);
    bool m_skipSaving = false;
};

} // namespace tarvel
