/*
 * Main window: buildFrame makes the menu, tool bar, six tab pages and status panels. Then the
 * study, lookup, catalogue and speech controllers are created and tied to one another and to the
 * window through hook lambdas. The constructor's order matters: setupStudy, setUpLookup and
 * setupSpeech use pages and tool bars that buildFrame made, and connectSubsystems needs all three
 * controllers. FormCreate runs the start-up loads under the splash. ApplicationClose and
 * closeEvent share the exit path: they save the word book and the layout, and on a TarvelError
 * they ask whether to quit without saving.
 */
#include "ui/app/TMainWin.h"

#include "core/app/AppContext.h"
#include "core/app/AppPath.h"
#include "core/app/TarvelError.h"
#include "core/lookup/ResultPage.h"
#include "core/speech/RepeatTimer.h"
#include "core/study/StudyPlan.h"
#include "core/words/UserDic.h"
#include "core/words/WordBook.h"
#include "ui/app/DesktopShell.h"
#include "ui/app/Dialogs.h"
#include "ui/app/SplashForm.h"
#include "ui/lookup/EditorPage.h"
#include "ui/lookup/LookupController.h"
#include "ui/lookup/LookupPage.h"
#include "ui/speech/SpeechService.h"
#include "ui/speech/VoiceTab.h"
#include "ui/study/DisplayPage.h"
#include "ui/study/PlanPage.h"
#include "ui/study/StudyController.h"
#include "ui/ui/OptionsPage.h"
#include "ui/words/BrowsePage.h"
#include "ui/words/CatalogueController.h"
#include "ui/words/DicManageTab.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

namespace tarvel {

namespace {
// Minimum widths of the status panels, in panel order. The last panel also stretches.
constexpr int kStatusWidths[6] = {70, 60, 80, 60, 130, 90};
}

TMainWin::TMainWin(AppContext &ctx, std::unique_ptr<DesktopShell> shell, QWidget *parent)
    : QMainWindow(parent), m_ctx(ctx), m_shell(std::move(shell))
{
    setObjectName(QStringLiteral("MainWin"));
    buildFrame();
    setupStudy();
    setUpLookup();
    setupSpeech();
    // This runs last because it assigns hooks on m_lookup, m_study and m_speech, which the three
    // set-up calls create.
    connectSubsystems();
    resize(761, 540);
}

// --- Calls between the subsystems ----------------------------------------------
void TMainWin::connectSubsystems()
{
    // A lookup pauses a running player and speaks the word.
    m_lookup->playerRunning = [this] { return m_study->isRunning(); };
    m_lookup->tbPauseClick = [this] { m_study->tbPauseClick(); };
    m_lookup->TTS_Speak = [this](int kind, const QString &text) { m_speech->TTS_Speak(kind, text); };
    m_lookup->TTS_Machine_Speak = [this](const QString &text) { m_speech->TTS_Machine_Speak(text); };
    // A click on the display or the Alt key records the shown word.
    m_study->hooks.addSearchToUserDic = [this](const QString &word, const QString &yinbiao,
                                               const QString &shiyi) {
        userdic::addSearchToUserDic(m_ctx, word, yinbiao, shiyi);
    };
    // Each shown word is spoken the plan's number of times; play starts a new count.
    m_study->hooks.wordShown = [this](const WordShown &shown) {
        // A word is spoken only when a row was actually shown.
        if (shown.rowShown)
            m_speech->onWordShown(shown.word);
    };
    m_study->hooks.playStarted = [this] { m_speech->resetSpeakCount(); };
}

// --- Speech: machine voice, recorded voice and the repeat timer --------------
void TMainWin::setupSpeech()
{
    // The service binds tBtnSpeak, Input and StandWinEnu by name.
    m_speech = SpeechService::createDefault(m_ctx, this);
    m_speech->attach(this);
    // The voice tab on the options page works through the same service as the window.
    m_optionsPage->voiceTab()->setSpeechService(m_speech);
    // The plan page's voice options, read at each repetition.
    m_speech->setPlanSource([this] {
        return speech::SpeechPlan{m_planPage->blnTTS()->isChecked(), m_planPage->Bln_TV()->isChecked(),
                                  m_planPage->bln_MV()->isChecked(), m_planPage->TTSTimes()->currentText()};
    });
}

// --- Study plan, word display and recitation player -------------------------
void TMainWin::setupStudy()
{
    // The controller takes the plan and display pages that buildFrame made, so it must be created
    // after buildFrame.
    m_study = new StudyController(m_ctx, m_table, *m_planPage, *m_displayPage, this);
    m_study->hooks.setStatusText = [this](int panel, const QString &text) { setStatusText(panel, text); };
    m_study->hooks.showDisplayPage = [this] { m_pageControl->setCurrentIndex(DisplayPageIndex); };
    // The study rows count from 1 and the view's rows from 0, so row 1 selects view row 0. Nothing
    // happens when the browse page has no grid.
    m_study->hooks.highlightRow = [this](int row) {
        if (QTableView *grid = m_browsePage->grid())
            grid->selectRow(row - 1);
    };
    m_study->hooks.toggleFullScreen = [this] {
        // When the window has an mnFullScreen action, the toggle goes through it. Otherwise the
        // XOR flips only the full-screen bit of the window state.
        if (auto *fullScreen = findChild<QAction *>(QStringLiteral("mnFullScreen")))
            fullScreen->trigger();
        else
            setWindowState(windowState() ^ Qt::WindowFullScreen);
    };
    m_study->connectControls(this);
}
// ------------------------------------------------------------------------------
// --- dictionaries and lookup ------------------------------------------------
void TMainWin::setUpLookup()
{
    // Stand-in for the tool bar's input box until the frame provides it.
    auto *input = findChild<QComboBox *>(QStringLiteral("Input"));
    // The box is created only when no widget is named Input. NoInsert keeps typed words out of its
    // drop-down list.
    if (!input) {
        input = new QComboBox(this);
        input->setObjectName(QStringLiteral("Input"));
        input->setEditable(true);
        input->setInsertPolicy(QComboBox::NoInsert);
        input->setMinimumWidth(160);
        // ToolBar2 exists only because buildFrame ran first. Without it, findChild returns null
        // here.
        findChild<QToolBar *>(QStringLiteral("ToolBar2"))->addWidget(input);
    }
    // The named widget may be a combo box or a line edit. Either way its line edit is returned,
    // and null is returned when it is neither or is missing.
    auto lineEditOf = [this](const char *name) -> QLineEdit * {
        QWidget *w = findChild<QWidget *>(QString::fromLatin1(name));
        if (auto *box = qobject_cast<QComboBox *>(w))
            return box->lineEdit();
        return qobject_cast<QLineEdit *>(w);
    };

    DicManageTab *dics = m_optionsPage->dicManageTab();
    dics->showDisplayPage = [this] { m_pageControl->setCurrentIndex(DisplayPageIndex); };
    m_catalogue = new CatalogueController(m_ctx, m_table, this, dics);
    // The catalogue reloads through the window, so the browse columns and the plan's row range
    // follow the new book.
    m_catalogue->loadDefaultDic = [this] { LoadDefaultDic(); };

    m_lookup = new LookupController(m_ctx, this, m_lookupPage, dics);
    m_lookup->showDisplayPage = [this] { m_pageControl->setCurrentIndex(DisplayPageIndex); };
    m_lookup->showLookupPage = [this] { OutlookButton7Click(); };
    m_lookup->attach(lineEditOf("Input"), lineEditOf("input_mini"));
}
// ---------------------------------------------------------------------------

TMainWin::~TMainWin() = default;

// The action is owned by the window, and its object name lets findChild locate it by name.
QAction *TMainWin::makeAction(const char *name, const QString &caption)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void TMainWin::buildFrame()
{
    // Menu bar: the file menu's commands.
    QMenu *file = menuBar()->addMenu(QStringLiteral(u"文件(&F)"));
    file->setObjectName(QStringLiteral("F1"));
    QAction *saveDic = makeAction("mnSaveDic", QStringLiteral(u"保存字典(&S)"));
    connect(saveDic, &QAction::triggered, this, [this] { mnSaveDicClick(); });
    QAction *exit = makeAction("mnExit", QStringLiteral(u"退出(&X)"));
    connect(exit, &QAction::triggered, this, [this] { ApplicationClose(); });
    file->addAction(saveDic);
    file->addSeparator();
    file->addAction(exit);

    QToolBar *toolBar = addToolBar(QStringLiteral("ToolBar2"));
    toolBar->setObjectName(QStringLiteral("ToolBar2"));
    QAction *help = makeAction("tbtnHelp", QStringLiteral(u"帮助"));
    connect(help, &QAction::triggered, this, [this] { tbtnHelpClick(); });
    QAction *close = makeAction("tBtnClose", QStringLiteral(u"退出"));
    connect(close, &QAction::triggered, this, [this] { ApplicationClose(); });
    toolBar->addAction(help);
    toolBar->addAction(close);
    QAction *checkUpdate = makeAction("CheckUpdate1", QString());
    connect(checkUpdate, &QAction::triggered, this, [this] { CheckUpdate1Click(); });

    m_pageControl = new QTabWidget(this);
    m_pageControl->setObjectName(QStringLiteral("PageControl"));
    m_planPage = new PlanPage(m_ctx);
    m_displayPage = new DisplayPage(m_ctx);
    m_lookupPage = new LookupPage(m_ctx);
    m_browsePage = new BrowsePage(m_ctx, m_table);
    m_editorPage = new EditorPage(m_ctx);
    m_optionsPage = new OptionsPage(m_ctx);
    m_pageControl->addTab(m_planPage, QStringLiteral(u"当前计划"));
    m_pageControl->addTab(m_displayPage, QStringLiteral(u"标准窗口"));
    m_pageControl->addTab(m_lookupPage, QStringLiteral(u"Borel词典"));
    m_pageControl->addTab(m_browsePage, QStringLiteral(u"词库浏览"));
    m_pageControl->addTab(m_editorPage, QStringLiteral(u"编辑单词"));
    m_pageControl->addTab(m_optionsPage, QStringLiteral(u"选项"));
    setCentralWidget(m_pageControl);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    for (size_t i = 0; i < m_statusPanels.size(); ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setMinimumWidth(kStatusWidths[i]);
        // The last panel gets stretch 1 and takes the spare width; the others keep their size.
        statusBar()->addWidget(panel, i + 1 == m_statusPanels.size() ? 1 : 0);
        m_statusPanels[i] = panel;
    }

    // The window filters its own events, so key presses it receives reach FormKeyDown.
    installEventFilter(this);
}

void TMainWin::setStatusText(int panel, const QString &text)
{
    if (panel >= 0 && panel < static_cast<int>(m_statusPanels.size()))
        m_statusPanels[static_cast<size_t>(panel)]->setText(text);
}

QString TMainWin::statusText(int panel) const
{
    if (panel >= 0 && panel < static_cast<int>(m_statusPanels.size()))
        return m_statusPanels[static_cast<size_t>(panel)]->text();
    return {};
}

void TMainWin::FormCreate(SplashForm *splash)
{
    // The message text is looked up by code with the English text as default, and is written only
    // when a splash is shown.
    auto status = [&](const char *code, const char *def) {
        if (splash)
            splash->WriteOnWelcomeCanvas(m_ctx.messageText(QString::fromLatin1(code), QString::fromLatin1(def)));
    };
    dialogs::guarded(this, [&] {
        status("010", "Setting Main Windows......");
        // VariableDeclare: the voice gets ready in the background.
        m_speech->createVoice();
        if (splash)
            splash->show();
        // The catalogue is set up before the plan and the default book are loaded.
        m_catalogue->SetMainWinCatalogue();
        status("012", "Loading Study Plan......");
        // Ranges and choosers belong to the start-up layout; the plan is loaded into them.
        m_planPage->SetRanges(study::readPlanRanges(m_ctx.setupIni()));
        m_planPage->fillChoosers(m_ctx.setupIni());
        m_planPage->LoadStudyPlan();
        status("013", "Loading default dictionary......");
        LoadDefaultDic();
        m_catalogue->GetDicInformation();
        status("015", "Setting Language information......");
        m_pageControl->setCurrentIndex(DisplayPageIndex);
        m_displayMode = DisplayMode::Standard;
    });
    if (splash)
        splash->close();
}

void TMainWin::LoadDefaultDic()
{
    // loadDefaultDic throws on failure and leaves the table as it was. On success the browse
    // columns and the plan's row range are refreshed for the new row count.
    wordbook::loadDefaultDic(m_ctx, m_table);
    m_browsePage->autoFitColumns();
    m_planPage->SetBookMaxRow(m_table.maxRow());
}

void TMainWin::mnSaveDicClick()
{
    // No question is passed, so saveDic uses the one set through setOverwriteQuestion.
    dialogs::guarded(this, [this] { wordbook::saveDic(m_ctx, m_table); });
}

void TMainWin::tbtnHelpClick()
{
    m_shell->openDocument(m_ctx.appFile(QStringLiteral("Help.doc")));
}

void TMainWin::CheckUpdate1Click()
{
    m_shell->openUrl(QUrl(SplashForm::kWebAddress));
}

void TMainWin::OutlookButton7Click()
{
    m_pageControl->setCurrentIndex(LookupPageIndex);
}

void TMainWin::OutlookButton8Click()
{
    m_pageControl->setCurrentIndex(BrowsePageIndex);
    // The tab is shown first, then formatted for the current row count.
    m_browsePage->SetF1bookFormat(m_table.maxRow());
}

void TMainWin::OutlookButton9Click()
{
    m_pageControl->setCurrentIndex(OptionsPageIndex);
}

void TMainWin::SaveINIFile()
{
    IniFile &ini = m_ctx.setupIni();
    setStatusText(4, QStringLiteral(u"正在保存标准窗口信息... ..."));
    const QString layout = QStringLiteral("Layout");
    ini.writeBool(layout, QStringLiteral("ShowMenu"), menuBar()->isVisible());
    ini.writeBool(layout, QStringLiteral("ShowStatusBar"), statusBar()->isVisible());
    const QString position = QStringLiteral("Position");
    ini.writeInteger(position, QStringLiteral("Height"), height());
    ini.writeInteger(position, QStringLiteral("Width"), width());
    ini.writeInteger(position, QStringLiteral("Left"), x());
    ini.writeInteger(position, QStringLiteral("Top"), y());
    setStatusText(4, QStringLiteral(u"正在保存窗口状态信息... ..."));
    // A minimized window is tested first: 1 is minimized, 2 is maximized, 0 is anything else.
    const int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    ini.writeInteger(layout, QStringLiteral("WindowsState"), state);
    setStatusText(4, QStringLiteral(u"正在保存学习计划信息... ..."));
    m_planPage->WriteStudyPlan();
    ini.writeInteger(layout, QStringLiteral("ActiveMainPanel"), m_pageControl->currentIndex());
}

bool TMainWin::askQuitWithoutSaving(const QString &error)
{
    // The question is the error text, a blank line, then message 112.
    return dialogs::confirm(this, error + QStringLiteral("\n\n")
                                      + m_ctx.messageText(QStringLiteral("112"),
                                                          QStringLiteral("Quit without saving?")));
}

void TMainWin::ApplicationClose()
{
    // The temporary result, the word book and the settings are all saved before the exit question.
    // A failure at any step skips the steps after it.
    try {
        resultpage::deleteTemporaryResult(m_ctx);
        wordbook::saveDic(m_ctx, m_table);
        SaveINIFile();
    } catch (const TarvelError &e) {
        // The user's changes stay in memory unless they choose to drop them.
        if (askQuitWithoutSaving(e.text())) {
            // Both flags are set so that closeEvent accepts the close without trying to save
            // again.
            m_exitConfirmed = true;
            m_skipSaving = true;
            close();
        }
        return;
    }
    // Message 111 is asked only after saving succeeded. Answering no keeps the window open, with
    // the saves already done.
    if (!dialogs::confirm(this, m_ctx.messageText(QStringLiteral("111"))))
        return;
    m_study->tbPauseClick();
    // closeEvent then skips saveDic, which has already run, but still calls SaveINIFile.
    m_exitConfirmed = true;
    close();
}

void TMainWin::closeEvent(QCloseEvent *event)
{
    // This is set only when the user chose to quit without saving.
    if (m_skipSaving) {
        event->accept();
        return;
    }
    try {
        // Closed by the window manager or the session: the exit command did not
        // save the word book, so it is saved here.
        if (!m_exitConfirmed)
            wordbook::saveDic(m_ctx, m_table);
        SaveINIFile();
    } catch (const TarvelError &e) {
        // A refusal keeps the window open and clears m_exitConfirmed, so the next close attempt
        // saves the word book again.
        if (!askQuitWithoutSaving(e.text())) {
            m_exitConfirmed = false;
            event->ignore();
            return;
        }
    }
    event->accept();
}

bool TMainWin::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        FormKeyDown(static_cast<QKeyEvent *>(event));
    // The key is only looked at here. The base class result is returned, so the event still
    // reaches its target.
    return QMainWindow::eventFilter(watched, event);
}

void TMainWin::FormKeyDown(QKeyEvent *event)
{
    // F4 opens the lookup page, F5 the browse page and F7 the options page. Alt is passed to the
    // display's click handler.
    switch (event->key()) {
    case Qt::Key_F4:
        OutlookButton7Click();
        break;
    case Qt::Key_F5:
        OutlookButton8Click();
        break;
    case Qt::Key_F7:
        OutlookButton9Click();
        break;
    case Qt::Key_Alt:
        m_study->DisplayScreenClick();
        break;
    default:
        break;
    }
}

} // namespace tarvel
