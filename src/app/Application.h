#pragma once

#include "core/lookup/DetailsDic.h"
#include "core/words/WordTable.h"
#include "ui/base/Page.h"
#include "ui/frame/MainWindow.h"
#include "ui/platform/Platform.h"

#include <QObject>

#include <memory>

namespace tarvel {

class AppContext;
namespace study {
class BookSession;
class StudySession;
enum class DisplayMode;
}
class AltTapFilter;
class CatalogueController;
class DesktopIntegration;
class EcdictImportAction;
class ExitSequence;
class LookupController;
class SpeechService;
class SplashForm;
class AboutWindow;
class TitleDisplay;
class TipsWindow;
class ProgressWindow;
class UserDicExportAction;
class VoiceCoverageGroup;
class WebSearchController;
class WordListImportAction;

// The composition root: the study models, the desktop's services, the
// pages, the window and the controllers, and the one list of connections
// between them; the start-up sequence and the settings.
class Application : public QObject {
    Q_OBJECT
public:
    // platform: the desktop's services (Platform::system(), or fakes).
    Application(AppContext &ctx, Platform platform);
    ~Application() override;

    // The start-up sequence; the splash shows its progress and is closed at
    // the end (also when a step fails).
    void start(SplashForm *splash);
    // The window back from the tray, a second start or minimized.
    void bringToFront();

    MainWindow &window() const { return *m_window; }
    // What every page and command asks the user with.
    Asker &asker() const { return *m_platform.asker; }
    WordTable &wordTable() { return m_table; }
    study::BookSession &bookSession() { return *m_book; }
    // The study state every page, the strip and the frame show.
    study::StudySession &session() { return *m_session; }
    ExitSequence &exitSequence() const { return *m_exit; }
    TitleDisplay &titleDisplay() const { return *m_title; }
    DesktopIntegration &desktop() const { return *m_desktop; }
    // The controllers, for driving the program as a user would.
    LookupController *lookupController() const { return m_lookup; }
    EcdictImportAction *ecdictImport() const { return m_ecdictImport; }
    UserDicExportAction *userDicExport() const { return m_userDicExport; }
    WordListImportAction *wordListImport() const { return m_wordListImport; }

    // Writes every setting of the window, the display and the plan: each
    // file once, with all its keys, or not at all.
    void saveSettings();
    void saveBook();
    void openHelp();
    void openWebSite();

private:
    void createPages();
    void createControllers();
    void connectAll();
    void connectStudyStatus();
    void connectPlayer(const PlayerCommands &commands);
    // Restores what the window and the pages keep in the settings; true
    // when the window is to start as the strip.
    bool restoreSettings();
    // The settings, plan and language files that are there but cannot be
    // used (IniFile::isDamaged), as local paths.
    QStringList damagedSettings() const;
    void loadBook();
    // A new book made from a list is the table's book now: the plan takes it
    // up from its first row.
    void takeUpImportedBook(const QString &dicName);
    // Fills the entry editor with the plan's books and the shown word.
    void fillEditor();
    void startTitleDisplay();
    // From the title display the window first switches its form (the strip
    // or back from it), then the title display starts over.
    void restartTitleDisplay();
    // The window's form changed: the title display, the tray icon and its
    // menu follow it.
    void followMode(study::DisplayMode now, study::DisplayMode before);
    void offerTitleDisplay();
    // Closes the windows of the program's own that have no parent.
    void closeOwnWindows();
    void markShownWord();

    AppContext &m_ctx;
    Platform m_platform;
    WordTable m_table;
    // The loaded book's marks, log and saves.
    std::unique_ptr<study::BookSession> m_book;
    std::unique_ptr<study::StudySession> m_session;
    // The details dictionary as the entry editor reads and writes it (the
    // lookup keeps its own reader; both see every rewrite of the files).
    DetailsDic m_details{m_ctx};

    PageSet m_pages;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<ExitSequence> m_exit;
    DesktopIntegration *m_desktop = nullptr;
    AltTapFilter *m_altTaps = nullptr;
    TitleDisplay *m_title = nullptr;
    SpeechService *m_speech = nullptr;
    CatalogueController *m_catalogue = nullptr;
    EcdictImportAction *m_ecdictImport = nullptr;
    UserDicExportAction *m_userDicExport = nullptr;
    LookupController *m_lookup = nullptr;
    WebSearchController *m_web = nullptr;
    ProgressWindow *m_winProcess = nullptr;
    // Windows of their own: the main window's language rows do not reach them.
    std::unique_ptr<AboutWindow> m_aboutWin;
    std::unique_ptr<TipsWindow> m_tipsWin;
    WordListImportAction *m_wordListImport = nullptr;
    VoiceCoverageGroup *m_voiceCoverage = nullptr;
};

} // namespace tarvel
