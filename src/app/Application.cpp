#include "app/Application.h"

#include "app/ExitSequence.h"
#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "core/study/BookSession.h"
#include "core/study/StudySession.h"
#include "core/words/UserDic.h"
#include "ui/base/Asker.h"
#include "ui/base/ProgressWindow.h"
#include "ui/frame/AltTapFilter.h"
#include "ui/frame/CommandAction.h"
#include "ui/frame/DesktopIntegration.h"
#include "ui/frame/MiniWindow.h"
#include "ui/frame/Navigator.h"
#include "ui/frame/StatusBar.h"
#include "ui/frame/TitleDisplay.h"
#include "ui/lookup/EditorPage.h"
#include "ui/lookup/LookupController.h"
#include "ui/lookup/LookupPage.h"
#include "ui/lookup/SearchPanel.h"
#include "ui/lookup/SuggestionPopup.h"
#include "ui/lookup/WebSearchController.h"
#include "ui/lookup/WebSearchTab.h"
#include "ui/options/AppearanceTab.h"
#include "ui/options/OptionsPage.h"
#include "ui/platform/DesktopShell.h"
#include "ui/speech/SpeechService.h"
#include "ui/speech/VoiceCoverageGroup.h"
#include "ui/speech/VoiceTab.h"
#include "ui/study/AnswerButtons.h"
#include "ui/study/DisplayPage.h"
#include "ui/study/PlanPage.h"
#include "ui/study/PlayerClock.h"
#include "ui/study/ReviewTrainer.h"
#include "ui/study/StatisticsPage.h"
#include "ui/study/StudyStatus.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/SplashForm.h"
#include "ui/windows/TipsWindow.h"
#include "ui/words/BrowsePage.h"
#include "ui/words/CatalogueController.h"
#include "ui/words/DicManageTab.h"
#include "ui/words/EcdictImportAction.h"
#include "ui/words/UserDicExportAction.h"
#include "ui/words/WordListImportAction.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

namespace tarvel {

Application::Application(AppContext &ctx, Platform platform)
    : m_ctx(ctx), m_platform(std::move(platform)),
      m_book(std::make_unique<study::BookSession>(m_ctx, m_table, [] { return QDateTime::currentDateTimeUtc(); })),
      m_session(std::make_unique<study::StudySession>(m_table))
{
    Q_ASSERT(m_platform.asker);
    // Errors are told in the language of the window.
    m_platform.asker->setLanguage(&m_ctx.language());
    createPages();
    m_window = std::make_unique<MainWindow>(m_ctx, asker(), *m_session, m_pages);
    createControllers();
    connectAll();
}

Application::~Application()
{
    // The window and everything it holds go before the models they show.
    m_exit.reset();
    m_aboutWin.reset();
    m_tipsWin.reset();
    m_window.reset();
}

void Application::createPages()
{
    m_pages.plan = new PlanPage(m_ctx, asker(), *m_session);
    m_pages.display = new DisplayPage(m_ctx, asker(), *m_session);
    m_pages.lookup = new LookupPage(m_ctx, asker(), m_platform.browsers);
    m_pages.browse = new BrowsePage(m_ctx, asker(), m_table);
    m_pages.editor = new EditorPage(m_ctx, asker(), m_table, m_details);
    m_pages.options = new OptionsPage(m_ctx, asker());
    m_pages.statistics = new StatisticsPage(m_ctx, *m_session);
}

void Application::createControllers()
{
    MainWindow *win = m_window.get();
    DicManageTab *dics = m_pages.options->dicManageTab();
    VoiceTab *voice = m_pages.options->voiceTab();

    m_winProcess = new ProgressWindow(win);
    m_winProcess->hide();
    m_ecdictImport = new EcdictImportAction(m_ctx, asker(), win, m_winProcess);
    m_userDicExport = new UserDicExportAction(m_ctx, asker(), win);

    // Study: the player's clock, the book's marks and log, spaced repetition
    // with the learner's fitted weights, the strip's answers; a click on the
    // display or the Alt key records the shown word.
    new PlayerClock(*m_session, asker(), win);
    m_session->setBookSession(m_book.get());
    auto *trainer = new ReviewTrainer(m_ctx, *m_session, win);
    trainer->loadWeights();
    connect(trainer, &ReviewTrainer::statusText, win->status(),
            [win](const QString &text) { win->status()->setMessage(text, StatusBar::kWarningTimeout); });
    win->strip()->addAnswerButtons(new AnswerButtons(*m_session, asker(), true));
    m_session->setRecorder([this](const QString &word, const QString &yinbiao, const QString &shiyi) {
        return userdic::addSearchToUserDic(m_ctx, word, yinbiao, shiyi);
    });

    // Dictionaries, lookup and the web dictionaries.
    m_catalogue = new CatalogueController(m_ctx, asker(), m_table, *m_session, *m_pages.plan, *dics, win);
    m_web = new WebSearchController(m_ctx, *m_pages.options->webSearchTab(), *m_pages.lookup->searchPanel(), win);
    m_lookup = new LookupController(m_ctx, asker(), win, *m_web, dics, m_details);
    m_lookup->setPlanSource([this] { return speechPlanOf(m_session->plan()); });
    m_lookup->attach(win->input(), win->strip()->input());
    m_lookup->attachBaseFormHint(m_pages.lookup->baseFormHint());
    m_lookup->attachHistoryButtons(m_pages.lookup->backButton(), m_pages.lookup->forwardButton());
    // Words of the searched dictionaries while typing; a screenful at most.
    // Made after the lookup's key handling so that its keys come first.
    auto *suggestions = new SuggestionPopup(win->input(), [this](const QString &text) {
        return m_lookup->searchedBooks().prefixMatch(text, 12);
    });
    connect(suggestions, &SuggestionPopup::wordChosen, m_lookup, [this] { m_lookup->lookUpTypedWord(); });

    // Speech: machine voice, recorded voice and the repeat timer; the plan
    // page's voice options and the shown word are read at each repetition.
    m_speech = new SpeechService(m_ctx, m_platform.voice, m_platform.sound, win);
    voice->setSpeechService(m_speech);
    m_speech->setPlanSource([this] { return speechPlanOf(m_session->plan()); });
    m_speech->setShownWordSource([this] { return m_pages.display->wordText(); });

    // The about and tips windows, the word list tools.
    m_aboutWin = std::make_unique<AboutWindow>(m_ctx);
    m_tipsWin = std::make_unique<TipsWindow>(m_ctx, asker());
    m_wordListImport = new WordListImportAction(m_ctx, asker(), m_table, m_lookup->wordBooks(),
                                                [dics] { return dics->searchedItems(); }, *m_winProcess, win);
    m_voiceCoverage = new VoiceCoverageGroup(
        m_ctx, asker(), [dics] { return dics->installedItems(); },
        [voice] { return voice->recordingsFolder(); });
    m_voiceCoverage->hide();
    voice->addGroup(m_voiceCoverage);

    // The title display writes the shown word into the caption of the window
    // in front, never into one of ours.
    m_title = new TitleDisplay(m_platform.captions, win);
    m_title->setTextSource([this] {
        return TitleDisplay::titleText(m_pages.display->wordText(), m_pages.display->definitionText());
    });
    m_title->setOwnWindows([](TitleDisplay::WindowId id) {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        return std::any_of(windows.cbegin(), windows.cend(), [id](QWindow *w) {
            // winId() would make a native window for one that has none.
            return w->handle() && static_cast<TitleDisplay::WindowId>(w->winId()) == id;
        });
    });

    m_desktop = new DesktopIntegration(win, m_platform.tray, m_platform.taskbar, win->stripMenu()->actions());
    // Alt taps are told apart from Alt combinations wherever the focus is
    // in this window.
    m_altTaps = new AltTapFilter(win);

    ExitSequence::Parts exit;
    exit.asker = &asker();
    exit.window = win;
    exit.editor = m_pages.editor;
    exit.table = &m_table;
    exit.book = m_book.get();
    exit.session = m_session.get();
    exit.saveSettings = [this] { saveSettings(); };
    exit.closeOwnWindows = [this] { closeOwnWindows(); };
    m_exit = std::make_unique<ExitSequence>(m_ctx, exit);
    win->setCloseHandler([this] { return m_exit->mayClose(); });
}

// Every connection between the window, the pages, the models and the
// controllers, by subject.
void Application::connectAll()
{
    MainWindow *win = m_window.get();
    const WindowCommands &c = win->commands();
    Navigator &nav = win->navigator();
    StatusBar *status = win->status();
    MiniWindow *strip = win->strip();
    DisplayPage *display = m_pages.display;
    study::StudySession *session = m_session.get();
    const auto run = [this, win](QAction *a, auto command) { runOnTrigger(asker(), win, a, command); };
    const auto click = [this, win](QToolButton *b, auto command) {
        b->setEnabled(true);
        connect(b, &QToolButton::clicked, win, [this, win, command] { asker().guarded(win, command); });
    };

    // Pages asked for by the player, the lookup and the options' apply buttons.
    connect(session, &study::StudySession::runningChanged, &nav, [&nav](bool running) {
        if (running)
            nav.openPage(Page::Display);
    });
    connect(m_lookup, &LookupController::pageRequested, &nav, &Navigator::openPage);
    connect(m_pages.options->dicManageTab(), &DicManageTab::pageRequested, &nav, &Navigator::openPage);
    connect(m_pages.options->webSearchTab(), &WebSearchTab::pageRequested, &nav, &Navigator::openPage);
    connect(m_pages.options->appearanceTab(), &AppearanceTab::pageRequested, &nav, &Navigator::openPage);
    connect(m_wordListImport, &WordListImportAction::wordTableRequested, &nav, [&nav] { nav.openPage(Page::Browse); });
    // Opened pages: the grid fits the book; the entry editor shows the shown
    // word however it was opened (its tab, F6, the menus), and again when it
    // was open; left, it asks about unsaved changes.
    connect(&nav, &Navigator::pageOpened, this, [this](Page page, bool wasShown) {
        if (page == Page::Browse)
            m_pages.browse->applyDisplayFonts(m_table.maxRow());
        else if (page == Page::Editor && wasShown)
            fillEditor();
    });
    connect(win->pageControl(), &QTabWidget::currentChanged, m_pages.editor,
            [this](int page) {
                if (page == static_cast<int>(Page::Editor))
                    asker().guarded(m_window.get(), [this] { fillEditor(); });
                else
                    m_pages.editor->leave();
            });

    // Colours and fonts: the display and the strip show them, the entry
    // editor's phonetic boxes take the display's phonetic typeface.
    connect(m_pages.options->appearanceTab(), &AppearanceTab::miniAppearanceChanged, strip,
            &MiniWindow::applyAppearance);
    connect(m_pages.options->appearanceTab(), &AppearanceTab::displayAppearanceChanged, display,
            [this](const appearance::DisplayAppearance &a) {
                m_pages.display->applyAppearance(a);
                m_pages.editor->setPhoneticFont(m_pages.display->phoneticFont());
            });

    // Status bar texts.
    connectStudyStatus();
    connect(m_lookup, &LookupController::messageShown, status,
            [status](const QString &text) { status->setMessage(text, StatusBar::kWarningTimeout); });
    connect(m_lookup, &LookupController::messageWithdrawn, status, &StatusBar::withdrawMessage);

    // The player: the shown row in the grid, full screen by double-click,
    // the Alt key marks the shown word like a click on the display; each
    // shown word is spoken the plan's number of times, play starts a new
    // count.
    for (const PlayerCommands &commands : {c.player, strip->player(), c.popupPlayer})
        connectPlayer(commands);
    connect(session, &study::StudySession::wordShown, m_pages.browse, [this](const study::ShownWord &shown) {
        if (shown.cause == study::ShownWord::Cause::Step || shown.cause == study::ShownWord::Cause::Command)
            m_pages.browse->highlightRow(shown.row);
    });
    connect(display, &DisplayPage::doubleClicked, session, &study::StudySession::toggleFullScreen);
    connect(m_altTaps, &AltTapFilter::altTapped, this, &Application::markShownWord);
    connect(session, &study::StudySession::wordShown, m_speech, [this](const study::ShownWord &shown) {
        if (shown.cause == study::ShownWord::Cause::Step || shown.cause == study::ShownWord::Cause::Command)
            m_speech->onWordShown(m_pages.display->wordText());
    });
    connect(session, &study::StudySession::runningChanged, m_speech, [this](bool running) {
        if (running)
            m_speech->resetSpeakCount();
    });
    connect(session, &study::StudySession::markNotLogged, win, [this](const QString &error) {
        asker().error(m_window.get(), m_ctx.messageText(QStringLiteral("309")).arg(error));
    });

    // A lookup pauses a running player and speaks the word.
    connect(m_lookup, &LookupController::lookupStarted, session, &study::StudySession::pauseIfRunning);
    connect(m_lookup, &LookupController::speakRequested, m_speech, &SpeechService::speak);
    connect(m_lookup, &LookupController::machineSpeakRequested, m_speech, &SpeechService::speakWithMachineVoice);
    run(c.speak, [this] { m_lookup->speakTypedWord(); });
    run(strip->speakAction(), [this] { m_lookup->speakMiniWord(); });
    run(c.font, [this] { m_pages.display->toggleLargeFont(); });

    // Books: another book chosen is loaded before the lists are built from
    // it; every way to another book leaves the loaded one first, and a
    // running player goes on in the new one from its place. Imports and
    // exports add books to the lists and the dictionary box.
    connect(m_catalogue, &CatalogueController::bookChosen, this, &Application::loadBook);
    m_catalogue->leaveBook = [this] { return m_exit->leaveBook(); };
    connect(m_catalogue, &CatalogueController::bookSwitched, session, &study::StudySession::bookChanged);
    connect(m_ecdictImport, &EcdictImportAction::imported, m_catalogue, &CatalogueController::addNewBooks);
    connect(m_userDicExport, &UserDicExportAction::wordBookAdded, m_catalogue, &CatalogueController::addNewBooks);
    connect(m_userDicExport, &UserDicExportAction::studyRequested, m_catalogue,
            [this](const QString &name) { m_catalogue->switchBook(name); });
    m_wordListImport->leaveBook = [this] { return m_exit->leaveBook(); };
    m_wordListImport->bookWritten = [this](const QString &path) { m_book->noteWritten(path); };
    connect(m_wordListImport, &WordListImportAction::bookImported, this, [this](const QString &dicName) {
        m_catalogue->addNewBooks();
        m_pages.browse->autoFitColumns();
        takeUpImportedBook(dicName);
    });
    run(c.saveBook, [this] { saveBook(); });
    run(c.importWordList, [this] { m_wordListImport->importWordList(); });
    run(c.importEcdict, [this] { m_ecdictImport->chooseAndImport(); });
    run(c.exportWordBook, [this] { m_userDicExport->exportAsWordBook(); });
    run(c.exportAnki, [this] { m_userDicExport->exportForAnki(); });

    // Entry editor: its book choice is the plan's; a saved row shown on the
    // display is shown again.
    connect(m_pages.editor, &EditorPage::bookChosen, m_catalogue,
            [this](const QString &book) { m_catalogue->switchBook(book); });
    m_pages.editor->saveBook = [this] { m_book->save(); };
    connect(m_pages.editor, &EditorPage::rowSaved, session, &study::StudySession::rowRewritten);

    // The strip: its labels show the display's word and the mini box's finds;
    // a click on its word marks it as on the display; its nail, return and
    // close buttons.
    connect(display, &DisplayPage::miniTextsChanged, strip, &MiniWindow::showTexts);
    strip->showTexts(display->miniTexts());
    connect(m_lookup, &LookupController::miniWordFound, strip, &MiniWindow::showFound);
    connect(strip, &MiniWindow::wordClicked, this, &Application::markShownWord);
    run(strip->nailAction(), [win] {
        FrameState &st = win->modes().state();
        st.pinned = !st.pinned;
        win->strip()->nailAction()->setChecked(st.pinned);
    });
    run(strip->returnAction(), [session] { session->toggleMini(); });
    run(strip->closeAction(), [this] { m_exit->saveAndClose(); });

    // The window's forms: the strip, full screen, the title display; the
    // title display, the tray icon and its menu follow the form.
    for (QAction *a : {c.toggleStrip, c.goStrip, c.stripToggle})
        run(a, [session] { session->toggleMini(); });
    click(win->stripButton(), [session] { session->toggleMini(); });
    for (QAction *a : {c.fullScreen, c.fullScreenButton})
        run(a, [session] { session->toggleFullScreen(); });
    connect(session, &study::StudySession::modeChanged, this, &Application::followMode);
    click(win->titleDisplayButton(), [this] { startTitleDisplay(); });
    run(c.titleDisplayKey, [win] { win->titleDisplayButton()->click(); });
    run(c.titleDisplay, [this] { restartTitleDisplay(); });
    connect(m_desktop, &DesktopIntegration::activationRequested, this, &Application::bringToFront);

    // Windows of their own, help and the web site.
    run(c.about, [this] { m_aboutWin->open(); });
    run(c.info, [this] { m_aboutWin->open(); });
    click(win->aboutButton(), [this] { m_aboutWin->open(); });
    click(win->tipsButton(), [this] { m_tipsWin->exec(); });
    run(c.voiceCoverage, [this] {
        m_voiceCoverage->show();
        m_pages.options->options()->setCurrentWidget(m_pages.options->voiceTab());
        m_window->navigator().openPage(Page::Options);
    });
    for (QAction *a : {c.help, c.helpButton, c.helpPopup})
        run(a, [this] { openHelp(); });
    run(c.checkUpdate, [this] { openWebSite(); });

    // The exit.
    for (QAction *a : {c.exit, c.close, c.quit})
        run(a, [this] { m_exit->quit(); });
}

void Application::connectStudyStatus()
{
    StatusBar *status = m_window->status();
    auto *texts = new StudyStatus(m_ctx, *m_session, *m_pages.plan, m_window.get());
    connect(texts, &StudyStatus::book, status, &StatusBar::setBook);
    connect(texts, &StudyStatus::playerState, status, &StatusBar::setPlayerState);
    connect(texts, &StudyStatus::position, status, &StatusBar::setPosition);
    connect(texts, &StudyStatus::order, status, &StatusBar::setOrder);
    connect(texts, &StudyStatus::speedAndLevel, status, &StatusBar::setSpeedAndLevel);
    connect(texts, &StudyStatus::lastMark, status, &StatusBar::setLastMark);
    connect(texts, &StudyStatus::today, status, &StatusBar::setToday);
}

void Application::connectPlayer(const PlayerCommands &commands)
{
    const std::pair<QAction *, void (study::StudySession::*)()> bindings[] = {
        {commands.first, &study::StudySession::first}, {commands.play, &study::StudySession::play},
        {commands.pause, &study::StudySession::pause}, {commands.pre, &study::StudySession::previous},
        {commands.next, &study::StudySession::next},
    };
    for (const auto &[action, command] : bindings) {
        if (!action)
            continue;
        connect(action, &QAction::triggered, m_window.get(), [this, command = command] {
            asker().guarded(m_window.get(), [&] { (m_session.get()->*command)(); });
        });
        action->setEnabled(true);
    }
}

void Application::markShownWord()
{
    asker().guarded(m_window.get(), [this] { m_session->mark(); });
}

} // namespace tarvel
