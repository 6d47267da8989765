/*
 * Shows result pages in a QTextBrowser that follows no links. Its resource loader resolves every
 * image or style reference against the page's base URL and refuses anything that is not a local
 * file. navigate reads the file, stores its path and sets the base URL before the HTML, so
 * relative paths resolve against the page's folder.
 */
#include "ui/lookup/ResultView.h"

#include "core/app/TarvelError.h"
#include "core/app/TextFile.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace tarvel {

// Loads resources from local files only.
class TextResultView::Browser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl &name) override
    {
        const QUrl url = document()->baseUrl().resolved(name);
        if (!url.isLocalFile())
            return {};
        return QTextBrowser::loadResource(type, url);
    }
};

TextResultView::TextResultView(QWidget *parent) : ResultView(parent), m_browser(new Browser(this))
{
    m_browser->setObjectName(QStringLiteral("ResultBrowser"));
    // With openLinks off, a clicked link only emits anchorClicked and the page stays where it is.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

void TextResultView::navigate(const QString &localPath)
{
    const TextFile page = TextFile::read(localPath);
    m_file = localPath;
    // The base URL is set before setHtml because setHtml loads the images at once.
    m_browser->document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(localPath).absoluteFilePath()));
    m_browser->setHtml(page.lines.join(QLatin1Char('\n')));
}

QString TextResultView::html() const
{
    return m_browser->toHtml();
}

} // namespace tarvel
