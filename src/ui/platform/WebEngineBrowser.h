#pragma once

#include "ui/platform/WebBrowser.h"

#include <memory>

namespace tarvel {

class WebEngineView;

// The web engine's view as a WebBrowser. The engine lives in a module of its
// own, loaded when the first of these is made. Local pages run without
// scripts and every request other than file: and data: is refused, so a
// result page cannot reach the network; web pages are ordinary pages. When
// the module cannot be loaded, the browser shows a notice instead.
class WebEngineBrowser : public WebBrowser {
    Q_OBJECT
public:
    explicit WebEngineBrowser(BrowserKind kind, QWidget *parent = nullptr);
    ~WebEngineBrowser() override;

    void navigate(const QUrl &url) override;
    void showDocument(const QUrl &url, const QByteArray &bytes) override;
    QUrl url() const override;
    void saveDocument(const QString &file) override;

    // False when the web engine could not be loaded.
    bool hasEngine() const { return m_view != nullptr; }

private:
    std::unique_ptr<WebEngineView> m_view;
    WebBrowser *m_fallback = nullptr;
};

} // namespace tarvel
