#include "ui/platform/LocalPageBrowser.h"

#include "core/base/CodePage.h"
#include "core/base/TarvelError.h"
#include "core/base/TextFile.h"

#include "core/lookup/PageResources.h"
#include "core/lookup/ResultPage.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <optional>

namespace tarvel {

namespace {

// The width a sample page is laid out at while the view has none.
constexpr int kWarmUpWidth = 640;

// The bytes of a data: address, or nothing when it is not one.
std::optional<QByteArray> dataUrlBytes(const QUrl &url)
{
    if (url.scheme() != QLatin1String("data"))
        return std::nullopt;
    const QByteArray whole = url.toEncoded(QUrl::RemoveScheme);
    const qsizetype comma = whole.indexOf(',');
    if (comma < 0)
        return std::nullopt;
    const QByteArray header = whole.left(comma);
    const QByteArray payload = QByteArray::fromPercentEncoding(whole.mid(comma + 1));
    if (header.endsWith(";base64"))
        return QByteArray::fromBase64(payload);
    return payload;
}

// Pictures larger than this many pixels are not drawn: a small file can
// name a picture that takes gigabytes once unpacked.
constexpr qint64 kMaxPicturePixels = 4096LL * 4096LL;

// A picture's bytes as an image, or a null image when they are no picture
// or too large to unpack.
QImage pictureOf(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPicturePixels)
        return {};
    return reader.read();
}

// The view reads pictures and style sheets through this: data: addresses and
// the files the page's folders allow (see pageresources); anything else is
// refused with an empty resource, so the document never reads it itself.
class PageView : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QUrl base;
    QStringList roots;

    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type == QTextDocument::HtmlResource)
            return QString();
        const QByteArray bytes = read(name);
        if (type == QTextDocument::StyleSheetResource)
            return LocalPageBrowser::decodePage(bytes);
        if (type == QTextDocument::ImageResource) {
            QImage picture = pictureOf(bytes);
            return picture.isNull() ? QImage(1, 1, QImage::Format_ARGB32_Premultiplied) : picture;
        }
        return bytes;
    }

private:
    QByteArray read(const QUrl &name) const
    {
        const QUrl url = name.isRelative() ? base.resolved(name) : name;
        if (auto data = dataUrlBytes(url))
            return *data;
        const QString path = pageresources::allowedResource(base, name, roots);
        if (path.isEmpty())
            return {};
        return pageresources::readResource(path, roots, pageresources::kMaxResourceBytes).value_or(QByteArray());
    }
};

} // namespace

LocalPageBrowser::LocalPageBrowser(QWidget *parent) : WebBrowser(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new PageView(this);
    m_view->setObjectName(QStringLiteral("LocalPageView"));
    m_view->setOpenLinks(false);
    m_view->setOpenExternalLinks(false);
    m_view->setFrameShape(QFrame::NoFrame);
    layout->addWidget(m_view);
    connect(m_view, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
        const QString word = resultpage::linkedWord(link);
        if (!word.isEmpty()) {
            Q_EMIT wordLinkActivated(word);
            return;
        }
        // A link leads only to pages the current page could read itself.
        const QString target = pageresources::allowedResource(m_url, link, static_cast<PageView *>(m_view)->roots);
        if (!target.isEmpty())
            navigate(QUrl::fromLocalFile(target));
    });
}

QString LocalPageBrowser::decodePage(const QByteArray &bytes)
{
    // The charset named in the head; the head ends long before 4 KB.
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString head = QString::fromLatin1(bytes.left(4096));
    const QString name = charset.match(head).captured(1).toLower();
    if (name == QLatin1String("gbk") || name == QLatin1String("gb2312") || name == QLatin1String("gb18030")
        || name == QLatin1String("cp936") || name == QLatin1String("x-gbk"))
        return cp936::decode(bytes);
    return utf8::decode(bytes);
}

QString LocalPageBrowser::withGeneratedContent(const QString &html)
{
    static const QRegularExpression styleBlock(QStringLiteral("<style[^>]*>(.*?)</style>"),
                                               QRegularExpression::CaseInsensitiveOption
                                                   | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression beforeRule(
        QStringLiteral("(?:^|[}\\s])[A-Za-z0-9]*\\.([A-Za-z_][A-Za-z0-9_-]*)\\s*:{1,2}before\\s*\\{([^}]*)\\}"));
    static const QRegularExpression contentDecl(QStringLiteral("content\\s*:\\s*(\"([^\"]*)\"|'([^']*)')\\s*;?"));

    struct Insert {
        QString cls;
        QString span;
    };
    QList<Insert> inserts;
    for (auto blocks = styleBlock.globalMatch(html); blocks.hasNext();) {
        const QString css = blocks.next().captured(1);
        for (auto rules = beforeRule.globalMatch(css); rules.hasNext();) {
            const auto rule = rules.next();
            QString decls = rule.captured(2);
            const auto content = contentDecl.match(decls);
            if (!content.hasMatch())
                continue;
            const QString text = content.captured(2).isNull() ? content.captured(3) : content.captured(2);
            decls.remove(content.capturedStart(), content.capturedLength());
            inserts.append({rule.captured(1), QStringLiteral("<span style=\"%1\">%2</span>")
                                                  .arg(decls.simplified().toHtmlEscaped(), text.toHtmlEscaped())});
        }
    }
    if (inserts.isEmpty())
        return html;

    // Opening tags with a class attribute, quoted or not.
    static const QRegularExpression classTag(
        QStringLiteral("<[A-Za-z][A-Za-z0-9]*\\b[^>]*?\\bclass\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(html.size() + 256);
    qsizetype done = 0;
    // Only the body: the style sheet itself stays as it is.
    static const QRegularExpression bodyStart(QStringLiteral("<body\\b"), QRegularExpression::CaseInsensitiveOption);
    const qsizetype from = std::max<qsizetype>(0, html.indexOf(bodyStart));
    for (auto tags = classTag.globalMatch(html, from); tags.hasNext();) {
        const auto tag = tags.next();
        const QString value = tag.captured(1) + tag.captured(2) + tag.captured(3);
        const QStringList classes = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString added;
        for (const Insert &insert : inserts) {
            if (classes.contains(insert.cls))
                added += insert.span;
        }
        if (added.isEmpty())
            continue;
        out += QStringView(html).mid(done, tag.capturedEnd() - done);
        out += added;
        done = tag.capturedEnd();
    }
    out += QStringView(html).mid(done);
    return out;
}

void LocalPageBrowser::setWorkingFolder(const QString &folder)
{
    m_workingFolder = folder;
}

QStringList LocalPageBrowser::rootsFor(const QUrl &page) const
{
    const QString working = m_workingFolder.isEmpty() ? QDir::currentPath() : m_workingFolder;
    return pageresources::rootsFor(working, page.isLocalFile() ? page.toLocalFile() : QString());
}

void LocalPageBrowser::navigate(const QUrl &url)
{
    std::optional<QByteArray> bytes = dataUrlBytes(url);
    if (!bytes && url.isLocalFile()) {
        const QString path = QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath());
        bytes = pageresources::readResource(path, {QFileInfo(path).absolutePath()}, pageresources::kMaxPageBytes);
    }
    if (!bytes) {
        // Addresses other than local ones are never read.
        const QString text = url.isLocalFile() || url.scheme() == QLatin1String("data")
                                 ? tr("The page %1 cannot be read.")
                                 : tr("The page %1 is not a local page.");
        show(url, {}, QStringLiteral("<p>%1</p>").arg(text.arg(url.toDisplayString().toHtmlEscaped())), false);
        return;
    }
    show(url, *bytes, withGeneratedContent(decodePage(*bytes)), true);
}

void LocalPageBrowser::showDocument(const QUrl &url, const QByteArray &bytes)
{
    show(url, bytes, withGeneratedContent(decodePage(bytes)), true);
}

void LocalPageBrowser::show(const QUrl &url, const QByteArray &bytes, const QString &html, bool ok)
{
    m_url = url;
    m_bytes = bytes;
    auto *view = static_cast<PageView *>(m_view);
    view->base = url;
    view->roots = rootsFor(url);
    view->document()->setBaseUrl(url);
    view->setHtml(html);
    // Like a web view: the end of the load is reported from the event loop.
    QMetaObject::invokeMethod(this, [this, ok] { Q_EMIT documentComplete(ok); }, Qt::QueuedConnection);
}

void LocalPageBrowser::warmUp(const QUrl &base, const QString &html)
{
    if (!m_url.isEmpty())
        return;
    // Pictures come through the view, as for a shown page.
    auto *view = static_cast<PageView *>(m_view);
    view->base = base;
    view->roots = rootsFor(base);
    QTextDocument *doc = view->document();
    doc->setBaseUrl(base);
    view->setHtml(withGeneratedContent(html));
    // A view that was never shown has no page width, and its document is
    // laid out only once it has one: the width of a first page is lent.
    const QSizeF pageSize = doc->pageSize();
    if (pageSize.width() <= 0)
        doc->setPageSize(QSizeF(kWarmUpWidth, -1));
    // The layout finds each style's fonts and fallback fonts for each script.
    const QSize size = doc->size().toSize().boundedTo(QSize(kWarmUpWidth, 4 * kWarmUpWidth));
    // Painting makes their glyph images: a glyph is drawn anew at each
    // quarter-pixel offset, so the sample is painted at all four.
    if (!size.isEmpty()) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = view->palette();
        for (int quarter = 0; quarter < 4; ++quarter) {
            painter.resetTransform();
            painter.translate(quarter / 4.0, 0);
            doc->documentLayout()->draw(&painter, context);
        }
    }
    view->clear();
    doc->setPageSize(pageSize);
    view->base = QUrl();
    view->roots.clear();
}

void LocalPageBrowser::saveDocument(const QString &file)
{
    if (m_url.isEmpty())
        return;
    bool ok = true;
    try {
        writeFileAtomically(file, m_bytes);
    } catch (const TarvelError &) {
        ok = false;
    }
    QMetaObject::invokeMethod(this, [this, file, ok] { Q_EMIT documentSaved(file, ok); }, Qt::QueuedConnection);
}

} // namespace tarvel
