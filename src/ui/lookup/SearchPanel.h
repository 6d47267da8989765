#pragma once

#include "core/lookup/WebSearch.h"
#include "ui/platform/WebBrowser.h"

#include <QTabWidget>

#include <array>
#include <functional>

namespace tarvel {

class AppContext;
class Asker;

// The result tabs of the lookup page: page 0 TabSheet11 with WebBrowser1 (the
// local result page), pages 1 and 2 TabSheet12/TabSheet13 with WebBrowser2 and
// WebBrowser3 (the web dictionaries). WebBrowser1 is a light HTML view, made
// by its warm-up once the window is up; the engine pages' browsers are made
// the first time a page is sent to them, so only a web dictionary loads the
// web engine. Every document a browser finishes loading is saved under the
// name of the word it was sent for (whatever has been typed since); the saved
// local page is the word's cached page.
class SearchPanel : public QTabWidget {
    Q_OBJECT
public:
    enum Page { LocalPage = 0, Engine1Page = 1, Engine2Page = 2 };

    explicit SearchPanel(AppContext &ctx, Asker &asker, QWidget *parent = nullptr);
    // A panel whose browsers come from factory (tests).
    SearchPanel(AppContext &ctx, Asker &asker, WebBrowserFactory factory, QWidget *parent = nullptr);

    // The word of the lookup in progress: pages sent from now on are saved
    // under its name.
    void setLookupWord(const QString &word) { m_lookupWord = word; }

    // Browser n (1..3), made on first use; null for any other n.
    WebBrowser *browser(int n);
    // Browser n when it has been made, else null.
    WebBrowser *existingBrowser(int n) const;

    // Sends browser n to a web address.
    void navigateToAddress(int n, const QString &address);
    // WebBrowser1 to a local page (the result page or a cached page), and
    // page 0 shown.
    void showLocalPage(const QString &path);
    // WebBrowser1 to a local page held in memory, shown as if read from
    // path (a page that could not be written); page 0 shown. Not saved.
    void showLocalPage(const QString &path, const QByteArray &bytes);
    // WebBrowser1 to a page of its own (a short notice), page 0 shown. The
    // page is not saved and never becomes a cached page.
    void showNotice(const QString &html);
    // Shows a page by index.
    void showPage(int index);
    // Shows or hides the two engine pages.
    void setEngineTabsVisible(bool visible);

    // The local path of word's cached page, or empty when it has none.
    QString cachedPage(const QString &word) const;

Q_SIGNALS:
    // A page of ours asks for a word to be looked up (a link followed).
    void wordLinkActivated(const QString &word);

public:
    // Document-complete handlers: save the page under the word's name in the
    // folder of the browser's pages.
    void saveLoadedLocalPage(bool ok);
    void saveLoadedEngine1Page(bool ok);
    void saveLoadedEngine2Page(bool ok);
    // Saves browser n's current document to file (local path) unless it has
    // none or it is a failed load or the engine's error page.
    void saveBrowserDocument(int n, const QString &file);

    // Makes WebBrowser1 and has it lay out and paint, unseen, a sample result
    // page built from the template: each of its styles with every kind of
    // character dictionaries hold, and the names of the first of these
    // dictionaries and the start of the entry lines (bounded, however many
    // or long they are). The first result page then finds its fonts and
    // glyph images ready.
    void warmUpLocalPage(const QStringList &dicNames, const QStringList &entryLines = {});

private:
    void documentComplete(int n, websearch::SavedPages pages, bool ok);
    void navigate(int n, const QUrl &url, const QString &word);

    AppContext &m_ctx;
    Asker &m_asker;
    WebBrowserFactory m_factory;
    QString m_lookupWord;
    // The word each browser's current page was sent for; empty: not saved.
    std::array<QString, 3> m_pageWords{};
    std::array<QWidget *, 3> m_pages{};
    std::array<WebBrowser *, 3> m_browsers{};
    // Whether the last load of each browser succeeded.
    std::array<bool, 3> m_loadOk{};
};

} // namespace tarvel
