#include "ui/lookup/SearchPanel.h"

#include "core/base/AppContext.h"
#include "core/base/AppPath.h"
#include "core/base/TarvelError.h"
#include "core/base/TextFile.h"
#include "core/lookup/ResultPage.h"
#include "ui/base/Asker.h"
#include "ui/platform/LocalPageBrowser.h"
#include "ui/platform/WebEngineBrowser.h"

#include <QTabBar>
#include <QVBoxLayout>

namespace tarvel {

namespace {

// What the warm-up's sample page takes from the dictionaries: the names of
// the first few, and the first characters of a result.
constexpr qsizetype kWarmUpNames = 16;
constexpr qsizetype kWarmUpLineLength = 200;
constexpr qsizetype kWarmUpEntryLength = 8000;

// The program's own pages need no web engine: it starts only for a web
// dictionary's page.
WebBrowser *makeBrowser(BrowserKind kind, QWidget *parent)
{
    if (kind == BrowserKind::LocalPages)
        return new LocalPageBrowser(parent);
    return new WebEngineBrowser(kind, parent);
}

} // namespace

SearchPanel::SearchPanel(AppContext &ctx, Asker &asker, QWidget *parent)
    : SearchPanel(ctx, asker, makeBrowser, parent)
{
}

SearchPanel::SearchPanel(AppContext &ctx, Asker &asker, WebBrowserFactory factory, QWidget *parent)
    : QTabWidget(parent), m_ctx(ctx), m_asker(asker), m_factory(std::move(factory))
{
    setObjectName(QStringLiteral("SearchPanel"));
    const QString names[] = {QStringLiteral("TabSheet11"), QStringLiteral("TabSheet12"),
                             QStringLiteral("TabSheet13")};
    // The language file replaces these captions.
    const QString captions[] = {QStringLiteral(u"本地词库"), QStringLiteral(u"网络词典一"),
                                QStringLiteral(u"网络词典二")};
    for (int i = 0; i < 3; ++i) {
        auto *page = new QWidget(this);
        page->setObjectName(names[i]);
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pages[static_cast<std::size_t>(i)] = page;
        addTab(page, captions[i]);
    }
}

void SearchPanel::warmUpLocalPage(const QStringList &dicNames, const QStringList &entryLines)
{
    auto *local = qobject_cast<LocalPageBrowser *>(browser(1));
    if (!local)
        return;
    try {
        const QString path = paths::toLocalPath(resultpage::templatePath(m_ctx));
        const TextFile tpl = TextFile::read(path);
        // Every style of the template with every kind of character a
        // dictionary holds: all of printable ASCII, the phonetic symbols of
        // the dictionaries' code page (Cyrillic, Greek, Latin and others),
        // Chinese punctuation and text. Each script has fonts of its own.
        QString ascii;
        for (char16_t c = 0x21; c < 0x7f; ++c)
            ascii += QChar(c);
        const QString text = ascii.toHtmlEscaped()
                             + QStringLiteral(u" /\u044d\u0437\u039b\u03b7\u03b8\u03b5\u03b4\u222b\u01ce\u0251"
                                              u"\u0259\u02c8\u02cc\u02d0\u026a\u028a\u0283\u0292\u014b\u00e6\u00f0"
                                              u"\u028c\u0254\u025c/ 减轻，减少；（词典）：“例句”。…、");
        QStringList sample = {resultpage::detailsNameLine(text),
                              resultpage::entryLine(text, text, text),
                              resultpage::englishLine(text),
                              resultpage::leibiLine(text),
                              resultpage::tongyiLine(text),
                              resultpage::samplesLine(text, text, text),
                              resultpage::dicNameLine(text)};
        // The names head every result page. The first few are enough to find
        // their fonts, and any more would make the warm-up as slow as the
        // pages it readies.
        for (const QString &name : dicNames.mid(0, kWarmUpNames)) {
            sample.append(resultpage::detailsNameLine(name.left(kWarmUpLineLength).toHtmlEscaped()));
            sample.append(resultpage::dicNameLine(name.left(kWarmUpLineLength).toHtmlEscaped()));
        }
        qsizetype budget = kWarmUpEntryLength;
        for (const QString &line : entryLines) {
            if (budget <= 0)
                break;
            // A cut line may end inside a tag: the page is never shown.
            sample.append(line.left(budget));
            budget -= line.size();
        }
        local->warmUp(QUrl::fromLocalFile(path), resultpage::insertAtMarker(tpl.lines, sample).join(QLatin1Char('\n')));
    } catch (const TarvelError &) {
        // No template: the first page lays itself out.
    }
}

WebBrowser *SearchPanel::existingBrowser(int n) const
{
    if (n < 1 || n > 3)
        return nullptr;
    return m_browsers[static_cast<std::size_t>(n - 1)];
}

WebBrowser *SearchPanel::browser(int n)
{
    if (n < 1 || n > 3)
        return nullptr;
    const auto i = static_cast<std::size_t>(n - 1);
    if (m_browsers[i])
        return m_browsers[i];

    QWidget *page = m_pages[i];
    WebBrowser *b = m_factory(n == 1 ? BrowserKind::LocalPages : BrowserKind::WebPages, page);
    // The program's own pages read the files of its working folder.
    if (auto *local = qobject_cast<LocalPageBrowser *>(b))
        local->setWorkingFolder(paths::toLocalPath(m_ctx.appPath()));
    b->setObjectName(QStringLiteral("WebBrowser%1").arg(n));
    page->layout()->addWidget(b);
    m_browsers[i] = b;
    connect(b, &WebBrowser::wordLinkActivated, this, &SearchPanel::wordLinkActivated);
    connect(b, &WebBrowser::documentComplete, this, [this, n](bool ok) {
        switch (n) {
        case 1:
            saveLoadedLocalPage(ok);
            break;
        case 2:
            saveLoadedEngine1Page(ok);
            break;
        default:
            saveLoadedEngine2Page(ok);
            break;
        }
    });
    return b;
}

void SearchPanel::navigate(int n, const QUrl &url, const QString &word)
{
    WebBrowser *b = browser(n);
    if (!b)
        return;
    // Set first: a load finishing from here on belongs to this request.
    m_pageWords[static_cast<std::size_t>(n - 1)] = word;
    b->navigate(url);
}

void SearchPanel::navigateToAddress(int n, const QString &address)
{
    navigate(n, QUrl::fromUserInput(address), m_lookupWord);
}

void SearchPanel::showLocalPage(const QString &path)
{
    navigate(1, QUrl::fromLocalFile(paths::toLocalPath(path)), m_lookupWord);
    showPage(LocalPage);
}

void SearchPanel::showLocalPage(const QString &path, const QByteArray &bytes)
{
    WebBrowser *b = browser(1);
    // Not saved: it never was a file.
    m_pageWords[0].clear();
    b->showDocument(QUrl::fromLocalFile(paths::toLocalPath(path)), bytes);
    showPage(LocalPage);
}

void SearchPanel::showNotice(const QString &html)
{
    navigate(1, QUrl(QStringLiteral("data:text/html;charset=UTF-8;base64,") + QString::fromLatin1(html.toUtf8().toBase64())),
             QString());
    showPage(LocalPage);
}

void SearchPanel::showPage(int index)
{
    setCurrentIndex(index);
}

void SearchPanel::setEngineTabsVisible(bool visible)
{
    setTabVisible(Engine1Page, visible);
    setTabVisible(Engine2Page, visible);
}

QString SearchPanel::cachedPage(const QString &word) const
{
    return websearch::cachedPage(m_ctx.appPath(), m_ctx.setupIni(), word);
}

void SearchPanel::saveLoadedLocalPage(bool ok)
{
    documentComplete(1, websearch::SavedPages::Local, ok);
}

void SearchPanel::saveLoadedEngine1Page(bool ok)
{
    documentComplete(2, websearch::SavedPages::Engine1, ok);
}

void SearchPanel::saveLoadedEngine2Page(bool ok)
{
    documentComplete(3, websearch::SavedPages::Engine2, ok);
}

void SearchPanel::documentComplete(int n, websearch::SavedPages pages, bool ok)
{
    m_loadOk[static_cast<std::size_t>(n - 1)] = ok;
    const QString word = m_pageWords[static_cast<std::size_t>(n - 1)];
    if (word.isEmpty())
        return;
    m_asker.guarded(this, [&] {
        const QString folder = websearch::savedPageFolder(m_ctx.appPath(), m_ctx.setupIni(), pages);
        websearch::ensureFolder(folder);
        // A word that cannot be a single file name has no saved page.
        const QString file = websearch::savedPageFile(folder, word);
        if (!file.isEmpty())
            saveBrowserDocument(n, paths::toLocalPath(file));
    });
}

void SearchPanel::saveBrowserDocument(int n, const QString &file)
{
    WebBrowser *b = existingBrowser(n);
    if (!b || b->url().isEmpty())
        return;
    if (!websearch::isSavableDocument(b->url().toString(), m_loadOk[static_cast<std::size_t>(n - 1)]))
        return;
    b->saveDocument(file);
}

} // namespace tarvel
