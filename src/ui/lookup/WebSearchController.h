#pragma once

#include <QObject>
#include <QString>

namespace tarvel {

class AppContext;
class SearchPanel;
class WebSearchTab;

// Ties the web dictionary settings to the lookup page's browsers and gives
// the lookup what it needs from them: the engine pages of a word, the cached
// page of a word and showing a local page.
class WebSearchController : public QObject {
    Q_OBJECT
public:
    // Applies the tab's current state to the panel and follows its changes.
    WebSearchController(AppContext &ctx, WebSearchTab &tab, SearchPanel &panel,
                        QObject *parent = nullptr);

    // With the web dictionaries on, sends WebBrowser2 and WebBrowser3 to the
    // ticked first and second engines' pages of word. Returns the panel page
    // of the first engine sent, or -1 when none was.
    int navigateEngines(const QString &word);
    // The local path of word's cached page, or empty when it has none.
    QString cachedPage(const QString &word) const;
    // WebBrowser1 to a local page, page 0 shown.
    void showLocalPage(const QString &path);
    // WebBrowser1 to a page held in memory, as if read from path.
    void showLocalPage(const QString &path, const QByteArray &bytes);
    // Readies the local page's view for the first result page, which will
    // be headed by these dictionary names.
    void warmUpLocalPage(const QStringList &dicNames, const QStringList &entryLines);
    // Shows a page of the panel by index (1: the first engine's page).
    void showPage(int index);
    // A short page of the program's own in WebBrowser1 (not saved).
    void showNotice(const QString &html);

Q_SIGNALS:
    // A link on a page of ours asks for a word to be looked up.
    void wordLinkActivated(const QString &word);

private:
    AppContext &m_ctx;
    WebSearchTab &m_tab;
    SearchPanel &m_panel;
};

} // namespace tarvel
