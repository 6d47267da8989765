#include "ui/lookup/WebEngineBrowser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <cstdio>

namespace tarvel {

namespace {

// Lets a local result page load its own files (pictures, style sheets) and
// nothing from the network.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QString scheme = info.requestUrl().scheme();
        if (scheme != QLatin1String("file") && scheme != QLatin1String("data"))
            info.block(true);
    }
};

QString normalPath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

WebEngineBrowser::WebEngineBrowser(BrowserKind kind, QWidget *parent) : WebBrowser(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QWebEngineView(this);
    layout->addWidget(m_view);

    if (kind == BrowserKind::LocalPages) {
        // A profile of its own, so the interceptor sees every request of the
        // page from the first one on.
        m_localProfile = new QWebEngineProfile(this);
        m_localProfile->setUrlRequestInterceptor(new LocalOnlyInterceptor(m_localProfile));
        auto *localPage = new QWebEnginePage(m_localProfile, m_view);
        localPage->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        localPage->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        m_view->setPage(localPage);
    }
    QWebEnginePage *page = m_view->page();

    connect(m_view, &QWebEngineView::loadFinished, this, &WebBrowser::documentComplete);
    connect(page->profile(), &QWebEngineProfile::downloadRequested, this,
            &WebEngineBrowser::downloadRequested);
}

WebEngineBrowser::~WebEngineBrowser()
{
    // Saves still running would leave their temporary files behind.
    for (auto it = m_pendingSaves.cbegin(); it != m_pendingSaves.cend(); ++it)
        QFile::remove(it.key());
    // The page goes before the profile it runs in.
    delete m_view;
}

void WebEngineBrowser::navigate(const QUrl &url)
{
    m_view->setUrl(url);
}

QUrl WebEngineBrowser::url() const
{
    return m_view->url();
}

void WebEngineBrowser::saveDocument(const QString &file)
{
    if (m_view->url().isEmpty())
        return;
    // The engine writes the file itself; a hidden temporary file beside the
    // target keeps an earlier copy whole until the new one is complete.
    const QFileInfo target(file);
    const QString temp = normalPath(target.absolutePath() + QStringLiteral("/.~")
                                    + QUuid::createUuid().toString(QUuid::WithoutBraces)
                                    + QStringLiteral(".part"));
    m_pendingSaves.insert(temp, normalPath(file));
    m_view->page()->save(temp, QWebEngineDownloadRequest::SingleHtmlSaveFormat);
}

void WebEngineBrowser::downloadRequested(QWebEngineDownloadRequest *request)
{
    if (request->page() != m_view->page() || !request->isSavePageDownload())
        return;
    const QString path = normalPath(request->downloadDirectory() + QLatin1Char('/')
                                    + request->downloadFileName());
    if (!m_pendingSaves.contains(path))
        return;
    connect(request, &QWebEngineDownloadRequest::isFinishedChanged, this,
            [this, request] { saveFinished(request); });
    if (request->state() == QWebEngineDownloadRequest::DownloadRequested)
        request->accept();
    if (request->isFinished())
        saveFinished(request);
}

void WebEngineBrowser::saveFinished(QWebEngineDownloadRequest *request)
{
    const QString temp = normalPath(request->downloadDirectory() + QLatin1Char('/')
                                    + request->downloadFileName());
    const QString target = m_pendingSaves.take(temp);
    if (target.isEmpty())
        return;
    bool ok = request->state() == QWebEngineDownloadRequest::DownloadCompleted;
    // rename() replaces the target in one step.
    if (ok)
        ok = std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) == 0;
    if (!ok)
        QFile::remove(temp);
    Q_EMIT documentSaved(target, ok);
}

} // namespace tarvel
