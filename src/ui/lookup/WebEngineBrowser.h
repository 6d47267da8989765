#pragma once

#include "ui/lookup/WebBrowser.h"

#include <QHash>

class QWebEngineDownloadRequest;
class QWebEngineProfile;
class QWebEngineView;

namespace tarvel {

// The web engine's view as a WebBrowser. Local pages run without scripts and
// every request other than file: and data: is refused, so a result page
// cannot reach the network; web pages are ordinary pages.
class WebEngineBrowser : public WebBrowser {
    Q_OBJECT
public:
    explicit WebEngineBrowser(BrowserKind kind, QWidget *parent = nullptr);
    ~WebEngineBrowser() override;

    void navigate(const QUrl &url) override;
    QUrl url() const override;
    void saveDocument(const QString &file) override;

    QWebEngineView *view() const { return m_view; }

private:
    void downloadRequested(QWebEngineDownloadRequest *request);
    void saveFinished(QWebEngineDownloadRequest *request);

    QWebEngineView *m_view = nullptr;
    QWebEngineProfile *m_localProfile = nullptr;
    // Temporary file being written -> file it replaces when complete.
    QHash<QString, QString> m_pendingSaves;
};

} // namespace tarvel
