/*
 * Wraps the web engine module's view as a WebBrowser, or a LocalPageBrowser when the module gives
 * no view maker or the maker returns no view. The constructor decides once which of the two
 * exists, and every later call forwards to that one. The view's onLoaded and onSaved callbacks, or
 * the fallback's signals, come back out as this browser's documentComplete and documentSaved.
 */
#include "ui/platform/WebEngineBrowser.h"

#include "ui/platform/LocalPageBrowser.h"
#include "ui/platform/WebEngineSetup.h"
#include "ui/platform/WebEngineView.h"

#include <QVBoxLayout>

namespace tarvel {

WebEngineBrowser::WebEngineBrowser(BrowserKind kind, QWidget *parent) : WebBrowser(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The first call of viewFactory loads the module; kind picks the view without scripts or
    // network for local pages.
    if (MakeWebEngineView make = webengine::viewFactory())
        m_view.reset(make(kind == BrowserKind::LocalPages, this));
    if (!m_view) {
        // Without the engine: a light view that reads local pages only.
        m_fallback = new LocalPageBrowser(this);
        layout->addWidget(m_fallback);
        connect(m_fallback, &WebBrowser::documentComplete, this, &WebBrowser::documentComplete);
        connect(m_fallback, &WebBrowser::documentSaved, this, &WebBrowser::documentSaved);
        return;
    }
    layout->addWidget(m_view->widget());
    m_view->onLoaded = [this](bool ok) { Q_EMIT documentComplete(ok); };
    m_view->onSaved = [this](const QString &file, bool ok) { Q_EMIT documentSaved(file, ok); };
}

WebEngineBrowser::~WebEngineBrowser()
{
    // The view goes before the widgets it lives in.
    m_view.reset();
}

void WebEngineBrowser::navigate(const QUrl &url)
{
    if (m_view)
        m_view->navigate(url);
    else
        m_fallback->navigate(url);
}

void WebEngineBrowser::showDocument(const QUrl &url, const QByteArray &bytes)
{
    // The engine's view has no way to show bytes itself, so the page goes through the base class's
    // data: address and navigate.
    if (m_view)
        WebBrowser::showDocument(url, bytes);
    else
        m_fallback->showDocument(url, bytes);
}

QUrl WebEngineBrowser::url() const
{
    return m_view ? m_view->url() : m_fallback->url();
}

void WebEngineBrowser::saveDocument(const QString &file)
{
    if (m_view)
        m_view->save(file);
    else
        m_fallback->saveDocument(file);
}

} // namespace tarvel
