/*
 * Links the web-search tab's settings to the search panel. The constructor matches the panel's
 * engine tabs to the tab's switch now and after each change, and passes on word-link requests.
 * navigateEngines records the lookup word first, then sends each ticked engine to its address and
 * reports which page to show. The remaining methods hand straight on to the panel.
 */
#include "ui/lookup/WebSearchController.h"

#include "core/base/AppContext.h"
#include "core/lookup/WebSearch.h"
#include "ui/lookup/SearchPanel.h"
#include "ui/lookup/WebSearchTab.h"

namespace tarvel {

WebSearchController::WebSearchController(AppContext &ctx, WebSearchTab &tab, SearchPanel &panel,
                                         QObject *parent)
    : QObject(parent), m_ctx(ctx), m_tab(tab), m_panel(panel)
{
    // This is applied once here, because the connection below covers only later changes.
    m_panel.setEngineTabsVisible(m_tab.webDictionariesOn());
    connect(&m_tab, &WebSearchTab::engineTabsVisibleChanged, &m_panel,
            &SearchPanel::setEngineTabsVisible);
    connect(&m_panel, &SearchPanel::wordLinkActivated, this, &WebSearchController::wordLinkActivated);
}

int WebSearchController::navigateEngines(const QString &word)
{
    // The word is set even when web dictionaries are off, so a local page sent after this is saved
    // under the word.
    m_panel.setLookupWord(word);
    if (!m_tab.webDictionariesOn())
        return -1;
    int first = -1;
    for (int i = 0; i < websearch::kEngineCount; ++i) {
        if (m_tab.engineTicked(i)) {
            // Engine i uses browser i + 2 and page Engine1Page + i. For example, if only engine 1
            // is ticked, it goes to browser 3 and the method returns 2. It returns -1 when the web
            // dictionaries are off or no engine is ticked.
            m_panel.navigateToAddress(i + 2, websearch::engineAddress(m_ctx.setupIni(), i, word));
            if (first < 0)
                first = SearchPanel::Engine1Page + i;
        }
    }
    return first;
}

QString WebSearchController::cachedPage(const QString &word) const
{
    return m_panel.cachedPage(word);
}

void WebSearchController::showLocalPage(const QString &path)
{
    m_panel.showLocalPage(path);
}

void WebSearchController::showLocalPage(const QString &path, const QByteArray &bytes)
{
    m_panel.showLocalPage(path, bytes);
}

void WebSearchController::warmUpLocalPage(const QStringList &dicNames, const QStringList &entryLines)
{
    m_panel.warmUpLocalPage(dicNames, entryLines);
}

void WebSearchController::showPage(int index)
{
    m_panel.showPage(index);
}

} // namespace tarvel

namespace tarvel {

void WebSearchController::showNotice(const QString &html)
{
    // The notice is never saved, because the panel sends it with an empty word.
    m_panel.showNotice(html);
}

} // namespace tarvel
