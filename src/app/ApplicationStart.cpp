// The start-up sequence, the settings and the book, and what follows the
// window's form.
#include "app/Application.h"

#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "core/base/WindowKeys.h"
#include "core/lookup/ResultPage.h"
#include "core/study/BookSession.h"
#include "core/study/DisplayText.h"
#include "core/study/StudyPlan.h"
#include "core/study/StudySession.h"
#include "core/words/UserDic.h"
#include "core/words/WordBook.h"
#include "ui/base/Asker.h"
#include "ui/base/UILanguage.h"
#include "ui/frame/DesktopIntegration.h"
#include "ui/frame/MiniWindow.h"
#include "ui/frame/Navigator.h"
#include "ui/frame/StatusBar.h"
#include "ui/frame/TitleDisplay.h"
#include "ui/lookup/EditorPage.h"
#include "ui/lookup/LookupController.h"
#include "ui/lookup/WebSearchTab.h"
#include "ui/options/AppearanceTab.h"
#include "ui/options/OptionsPage.h"
#include "ui/platform/DesktopShell.h"
#include "ui/speech/SpeechService.h"
#include "ui/study/DisplayPage.h"
#include "ui/study/PlanPage.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/SplashForm.h"
#include "ui/words/BrowsePage.h"
#include "ui/words/CatalogueController.h"

#include <QDir>
#include <QTimer>
#include <QUrl>

namespace tarvel {

void Application::start(SplashForm *splash)
{
    MainWindow *win = m_window.get();
    // Before the start-up writes to them, which would make a damaged file
    // look like a new one.
    const QStringList damaged = damagedSettings();
    auto status = [&](const char *code) {
        if (splash)
            splash->showStatus(m_ctx.messageText(QString::fromLatin1(code)));
    };
    // Each step that fails is reported and the start goes on with the next:
    // a missing book must not leave the language or the web settings unset.
    const auto step = [this, win](auto &&run) { asker().guarded(win, run); };
    bool startInStrip = false;
    step([&] {
        status("010");
        // The voice gets ready in the background.
        m_speech->createVoice();
        startInStrip = restoreSettings();
    });
    step([&] {
        // The start-up layout's share of the pages: the plan's ranges and
        // choosers, the dictionary lists.
        m_session->setRanges(study::readPlanRanges(m_ctx.setupIni()));
        m_pages.plan->fillChoosers(m_ctx.setupIni());
        m_catalogue->fillLists();
    });
    if (splash)
        splash->show();
    step([&] {
        status("012");
        m_pages.plan->loadPlan();
    });
    step([&] {
        status("013");
        loadBook();
    });
    step([&] { m_catalogue->applyBookInformation(); });
    step([&] { m_pages.options->webSearchTab()->loadSettings(); });
    // A plan naming no user dictionary records into the default one, and
    // names it from now on: said once.
    step([&] {
        if (userdic::fillInUserDicFileName(m_ctx))
            win->status()->setMessage(
                m_ctx.messageText(QStringLiteral("579")).arg(userdic::userDicFileName(m_ctx)),
                StatusBar::kUntilReplaced);
    });
    step([&] {
        status("015");
        uilanguage::applyLanguage(win, m_ctx.language());
    });
    m_pages.editor->setPhoneticFont(m_pages.display->phoneticFont());
    step([&] {
        if (startInStrip) {
            m_session->enterMode(study::DisplayMode::Mini);
        } else {
            win->modes().applyPageTabs();
            win->navigator().openStoredPage(keys::kActiveMainPanel.read(m_ctx.setupIni()));
        }
    });
    step([&] { win->strip()->readAppearance(m_ctx.setupIni()); });
    step([&] { m_desktop->showInTray(); });
    step([&] { win->updateStripItem(); });
    offerTitleDisplay();
    if (splash)
        splash->close();
    // Their defaults are in use: said once, or a damaged file would look like
    // settings that were lost without a word.
    if (!damaged.isEmpty()) {
        QTimer::singleShot(0, win, [this, damaged] {
            asker().information(m_window.get(), resultpage::withWord(m_ctx.messageText(QStringLiteral("591")),
                                                                      damaged.join(QStringLiteral(", "))));
        });
    }
    // Once the window is up: the dictionaries are ready before the first
    // lookup; Enter in the input box opens the lookup page and its buttons
    // in the navigation bar, hidden until then: drawn once now, their first
    // showing does not hold up the first result page.
    QTimer::singleShot(0, m_lookup, &LookupController::prepare);
    QTimer::singleShot(0, win, [win] { win->navigator().prerender(Page::Lookup); });
}

bool Application::restoreSettings()
{
    m_pages.display->setControlStripHeight(keys::kControlStripHeight.read(m_ctx.setupIni()));
    const bool strip = m_window->restoreWindowState();
    // Colours and fonts of the display and of the appearance page's swatches.
    m_pages.options->appearanceTab()->load();
    return strip;
}

QStringList Application::damagedSettings() const
{
    QStringList damaged;
    for (const IniFile *ini : {&m_ctx.setupIni(), &m_ctx.planIni(), &m_ctx.langIni()}) {
        if (ini->isDamaged())
            damaged.append(QDir::toNativeSeparators(ini->localPath()));
    }
    return damaged;
}

void Application::saveSettings()
{
    IniFile &ini = m_ctx.setupIni();
    // Each file is replaced once, with all its keys, or not at all.
    IniFile::Batch setupBatch(ini);
    IniFile::Batch planBatch(m_ctx.planIni());
    m_window->saveSettings(ini);
    appearance::writeDisplayColors(ini, m_pages.display->currentAppearance());
    m_window->status()->setMessage(m_ctx.messageText(QStringLiteral("122")), StatusBar::kUntilReplaced);
    m_pages.plan->savePlan();
    keys::kActiveMainPanel.write(ini, static_cast<int>(m_window->navigator().currentPage()));
    setupBatch.commit();
    planBatch.commit();
}

void Application::loadBook()
{
    m_book->load();
    m_session->reloadReviews();
    m_pages.editor->bookLoaded();
    m_pages.browse->autoFitColumns();
    m_session->setBookRows(m_table.maxRow());
}

void Application::saveBook()
{
    m_book->save();
}

void Application::takeUpImportedBook(const QString &dicName)
{
    const QString file = wordbook::getFileName(m_ctx, dicName);
    if (file.isEmpty() || wordbook::bookPath(m_ctx, file) != m_table.filePath())
        return;
    wordbook::setDefaultDic(m_ctx, dicName);
    m_session->setBookName(dicName);
    m_pages.editor->bookLoaded();
    m_session->setBookRows(m_table.maxRow());
    m_catalogue->applyBookInformation();
    m_session->setPlace(study::placeToResume(m_ctx.planIni(), file));
    m_session->bookChanged();
}

void Application::fillEditor()
{
    m_session->pause();
    m_pages.editor->open(m_pages.plan->bookNames(), m_session->bookName(), m_pages.display->wordText(),
                         m_session->shown().row);
}

void Application::openHelp()
{
    if (m_platform.shell)
        m_platform.shell->openDocument(m_ctx.appFile(QStringLiteral("Help.doc")));
}

void Application::openWebSite()
{
    if (m_platform.shell)
        m_platform.shell->openUrl(QUrl(SplashForm::kWebAddress));
}

void Application::offerTitleDisplay()
{
    const bool can = m_title->available();
    m_window->offerTitleDisplay(can, can ? QString() : m_ctx.messageText(QStringLiteral("115")));
}

void Application::startTitleDisplay()
{
    if (m_title->available())
        m_session->enterMode(study::DisplayMode::WindowTitle);
}

void Application::restartTitleDisplay()
{
    if (!m_title->available())
        return;
    if (m_session->mode() == study::DisplayMode::WindowTitle)
        m_session->toggleMini();
    startTitleDisplay();
}

void Application::followMode(study::DisplayMode now, study::DisplayMode before)
{
    // A new start of the title display gives the captions back first.
    if (before == study::DisplayMode::WindowTitle)
        m_title->stop();
    if (now == study::DisplayMode::WindowTitle)
        m_title->start(m_session->stepInterval());
    m_window->updateStripItem();
    // The window is mapped anew with each form: its taskbar button is
    // taken off again.
    if (now != study::DisplayMode::WindowTitle)
        m_desktop->showInTray();
}

void Application::bringToFront()
{
    m_window->bringToFront();
    m_desktop->showTaskbarButton();
}

void Application::closeOwnWindows()
{
    // The temporary result page goes however the window is closed (the exit
    // command has removed it already).
    resultpage::deleteTemporaryResult(m_ctx);
    // Windows of their own go with the main window: none may keep the
    // program running once it has closed.
    m_aboutWin->close();
    // Other programs get their captions back.
    m_title->stop();
    m_desktop->hideTrayIcon();
}

} // namespace tarvel
