// The web engine module: the program loads it the first time it shows a web
// page and makes its views through tarvel_make_web_engine_view.
#include "ui/platform/WebEngineView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>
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

class EngineView : public WebEngineView {
public:
    EngineView(bool localPages, QWidget *parent)
    {
        m_view = new QWebEngineView(parent);
        if (localPages) {
            // A profile of its own, so the interceptor sees every request of
            // the page from the first one on.
            m_localProfile = new QWebEngineProfile(m_view);
            m_localProfile->setUrlRequestInterceptor(new LocalOnlyInterceptor(m_localProfile));
            auto *localPage = new QWebEnginePage(m_localProfile, m_localProfile);
            localPage->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
            localPage->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
            m_view->setPage(localPage);
        }
        QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, [this](bool ok) {
            if (onLoaded)
                onLoaded(ok);
        });
        QObject::connect(m_view->page()->profile(), &QWebEngineProfile::downloadRequested, m_view,
                         [this](QWebEngineDownloadRequest *request) { downloadRequested(request); });
    }

    ~EngineView() override
    {
        // Saves still running would leave their temporary files behind.
        for (auto it = m_pendingSaves.cbegin(); it != m_pendingSaves.cend(); ++it)
            QFile::remove(it.key());
        if (m_localProfile) {
            // The page goes before the profile it runs in.
            QWebEnginePage *page = m_view->page();
            m_view->setPage(nullptr);
            delete page;
        }
        delete m_view;
    }

    QWidget *widget() override { return m_view; }

    void navigate(const QUrl &url) override { m_view->setUrl(url); }

    QUrl url() const override { return m_view->url(); }

    void save(const QString &file) override
    {
        if (m_view->url().isEmpty())
            return;
        // The engine writes the file itself; a hidden temporary file beside
        // the target keeps an earlier copy whole until the new one is complete.
        const QFileInfo target(file);
        const QString temp = normalPath(target.absolutePath() + QStringLiteral("/.~")
                                        + QUuid::createUuid().toString(QUuid::WithoutBraces)
                                        + QStringLiteral(".part"));
        m_pendingSaves.insert(temp, normalPath(file));
        m_view->page()->save(temp, QWebEngineDownloadRequest::SingleHtmlSaveFormat);
    }

private:
    void downloadRequested(QWebEngineDownloadRequest *request)
    {
        if (request->page() != m_view->page() || !request->isSavePageDownload())
            return;
        const QString path = normalPath(request->downloadDirectory() + QLatin1Char('/')
                                        + request->downloadFileName());
        if (!m_pendingSaves.contains(path))
            return;
        QObject::connect(request, &QWebEngineDownloadRequest::isFinishedChanged, m_view,
                         [this, request] { saveFinished(request); });
        if (request->state() == QWebEngineDownloadRequest::DownloadRequested)
            request->accept();
        if (request->isFinished())
            saveFinished(request);
    }

    void saveFinished(QWebEngineDownloadRequest *request)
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
        if (onSaved)
            onSaved(target, ok);
    }

    QWebEngineView *m_view = nullptr;
    QWebEngineProfile *m_localProfile = nullptr;
    // Temporary file being written -> file it replaces when complete.
    QHash<QString, QString> m_pendingSaves;
};

} // namespace

} // namespace tarvel

extern "C" Q_DECL_EXPORT tarvel::WebEngineView *tarvel_make_web_engine_view(bool localPages, QWidget *parent)
{
    return new tarvel::EngineView(localPages, parent);
}
