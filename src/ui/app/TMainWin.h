#pragma once

#include "core/words/WordTable.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;

namespace tarvel {

class AppContext;
class BrowsePage;
class CatalogueController;
class LookupController;
class DesktopShell;
class DisplayPage;
class EditorPage;
class LookupPage;
class OptionsPage;
class PlanPage;
class SplashForm;
class StudyController;
class SpeechService;

// Which form the main window takes.
enum class DisplayMode { Standard = 0, Mini = 1, WinTitle = 2 };

// The main window: owns the pages, the word table and the frame, runs the
// start-up sequence and the exit command.
class TMainWin : public QMainWindow {
    Q_OBJECT
public:
    // Page indexes of PageControl.
    enum Page { PlanPageIndex, DisplayPageIndex, LookupPageIndex, BrowsePageIndex, EditorPageIndex,
                OptionsPageIndex };

    TMainWin(AppContext &ctx, std::unique_ptr<DesktopShell> shell, QWidget *parent = nullptr);
    ~TMainWin() override;

    // The start-up sequence; the splash shows its progress and is closed at
    // the end (also when a step fails).
    void FormCreate(SplashForm *splash);

    AppContext &context() { return m_ctx; }
    WordTable &wordTable() { return m_table; }
    DisplayMode displayMode() const { return m_displayMode; }

    QTabWidget *pageControl() const { return m_pageControl; }
    BrowsePage *browsePage() const { return m_browsePage; }
    OptionsPage *optionsPage() const { return m_optionsPage; }
    PlanPage *planPage() const { return m_planPage; }
    DisplayPage *displayPage() const { return m_displayPage; }
    // The recitation player and its commands (tbPlayClick, tbPauseClick, ...).
    StudyController *studyController() const { return m_study; }
    SpeechService *speech() const { return m_speech; }
    LookupPage *lookupPage() const { return m_lookupPage; }
    CatalogueController *catalogueController() const { return m_catalogue; }
    LookupController *lookupController() const { return m_lookup; }

    void setStatusText(int panel, const QString &text);
    QString statusText(int panel) const;

    // Commands.
    void ApplicationClose();
    void SaveINIFile();
    void mnSaveDicClick();
    void tbtnHelpClick();
    void CheckUpdate1Click();
    void OutlookButton7Click();
    void OutlookButton8Click();
    void OutlookButton9Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFrame();
    void setupSpeech();
    void connectSubsystems();
    void setupStudy();
    QAction *makeAction(const char *name, const QString &caption);
    void LoadDefaultDic();
    void FormKeyDown(QKeyEvent *event);
    // Asks whether to quit although saving failed; true: quit without saving.
    bool askQuitWithoutSaving(const QString &error);

    AppContext &m_ctx;
    std::unique_ptr<DesktopShell> m_shell;
    WordTable m_table;
    DisplayMode m_displayMode = DisplayMode::Standard;

    QTabWidget *m_pageControl = nullptr;
    PlanPage *m_planPage = nullptr;
    DisplayPage *m_displayPage = nullptr;
    LookupPage *m_lookupPage = nullptr;
    BrowsePage *m_browsePage = nullptr;
    EditorPage *m_editorPage = nullptr;
    OptionsPage *m_optionsPage = nullptr;
    std::array<QLabel *, 6> m_statusPanels{};
    StudyController *m_study = nullptr;
    // Speech: machine voice, recorded voice and the repeat timer.
    SpeechService *m_speech = nullptr;

    // --- dictionaries and lookup
    void setUpLookup();
    CatalogueController *m_catalogue = nullptr;
    LookupController *m_lookup = nullptr;

    // Set when the exit command has confirmed; the close handler then only
    // saves the settings. Set with m_skipSaving when the user chose to quit
    // after a failed save.
    bool m_exitConfirmed = false;
    bool m_skipSaving = false;
};

} // namespace tarvel
