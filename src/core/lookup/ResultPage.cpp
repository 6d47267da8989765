/*
 * Builds the HTML of result pages and the program's own notice pages. Dictionary hits arrive as
 * ready-made line blocks; resultLines orders them and adds the inflected-form line. htmlPage reads
 * the template, inserts the lines after its marker line and encodes the page as code page 936, and
 * writeHtmlFile writes it to the temporary result file. Notice pages are built separately as UTF-8
 * strings with every given text escaped, and may carry "lookup:" links that linkedWord turns back
 * into words.
 */
#include "core/lookup/ResultPage.h"

#include "core/base/AppContext.h"
#include "core/base/AppPath.h"
#include "core/base/TextFile.h"
#include "core/lookup/LookupKeys.h"

#include <QFile>

namespace tarvel::resultpage {

QString wordSpan(const QString &word)
{
    return QStringLiteral("<span class=\"Word\"><img src=\"Images/light.gif\" width=\"9\" height=\"10\">") + word
           + QStringLiteral("</span> ");
}

QString yinbiaoSpan(const QString &yinbiao)
{
    return QStringLiteral("<span class=\"Yinbiao\">") + yinbiao + QStringLiteral("</span> ");
}

QString shiyiSpan(const QString &shiyi)
{
    return QStringLiteral("<span class=\"ShiYi\">") + shiyi + QStringLiteral("</span> ");
}

QString dicNameLine(const QString &dicName)
{
    return QStringLiteral("<p class=MsoNormal><img src=\"Images/book.gif\" width=\"16\" height=\"16\">  "
                          "<span class=\"DicName\">")
           + dicName + QStringLiteral("</span></p>");
}

QString detailsNameLine(const QString &dicName)
{
    return QStringLiteral("<p class=MsoNormal><img src=\"Images/bookDetails.gif\" width=\"32\" height=\"32\">  "
                          "<span class=\"DicName\">")
           + dicName + QStringLiteral("</span></p>");
}

QString entryLine(const QString &word, const QString &yinbiao, const QString &shiyi)
{
    return QStringLiteral("<p class=MsoNormal>") + wordSpan(word) + yinbiaoSpan(yinbiao) + shiyiSpan(shiyi)
           + QStringLiteral("</p>");
}

QString englishLine(const QString &text)
{
    return QStringLiteral("<p><span class=\"ShiyiENU\">") + text + QStringLiteral("</span></p>");
}

QString leibiLine(const QString &text)
{
    return QStringLiteral("<p><span class=\"LeibiENU\">") + text + QStringLiteral("</span></p>");
}

QString tongyiLine(const QString &text)
{
    return QStringLiteral("<p><span class=\"TongYi\">") + text + QStringLiteral("</span></p>");
}

QString plainSamplesLine(const QString &samples)
{
    return QStringLiteral("<p><span class=\"Samples\">") + samples + QStringLiteral("</span></p>");
}

QString samplesLine(const QString &before, const QString &headword, const QString &after)
{
    return QStringLiteral("<p class=\"Samples\">") + before + QStringLiteral("<span class=\"SampleSelf\">")
           + headword + QStringLiteral("</span> ") + after + QStringLiteral("</p>");
}

QString spacerLine()
{
    return QStringLiteral("<p>&nbsp;</p>");
}

QStringList dictionaryBlock(const QString &dicName, const QString &word, const QString &yinbiao,
                            const QString &shiyi)
{
    return {dicNameLine(dicName), entryLine(word, yinbiao, shiyi), spacerLine()};
}

// Only a line that equals the marker as a whole counts; a line holding the marker among other text
// does not. With template ["<html>", "<!-- @insertbegin@ -->", "</html>"] and lines [a, b], at
// becomes 2 and the result is ["<html>", marker, a, b, "</html>"]. The marker line itself is kept.
// Without a marker, at stays 0 and the lines come before the template's first line.
QStringList insertAtMarker(const QStringList &templateLines, const QStringList &lines)
{
    QStringList out = templateLines;
    qsizetype at = 0;
    for (qsizetype i = 0; i < templateLines.size(); ++i) {
        if (templateLines[i].compare(kMarker, Qt::CaseInsensitive) == 0) {
            at = i + 1;
            break;
        }
    }
    // Inserting at at + i keeps the given lines in their own order.
    for (qsizetype i = 0; i < lines.size(); ++i)
        out.insert(at + i, lines[i]);
    return out;
}

QString templatePath(const AppContext &ctx)
{
    return ctx.appFile(keys::kResultTemplate.read(ctx.setupIni()));
}

QString temporaryResultPath(const AppContext &ctx)
{
    const QString folder = keys::kResultFolder.read(ctx.setupIni());
    const QString tmp = keys::kResultTempFile.read(ctx.setupIni());
    // The "~$" prefix is put before the configured file name, so the page lands next to any file
    // of that plain name rather than replacing it.
    return paths::toLocalPath(paths::join(ctx.appPath(), folder, QStringLiteral("~$") + tmp));
}

QByteArray htmlPage(const AppContext &ctx, const QStringList &lines)
{
    const TextFile tpl = TextFile::read(templatePath(ctx));
    TextFile page;
    page.lines = insertAtMarker(tpl.lines, lines);
    // The page is re-encoded whatever the template's own encoding was, and finalNewline ends the
    // last line too.
    page.encoding = TextFile::Encoding::Cp936;
    page.finalNewline = true;
    return page.toBytes();
}

// Each letter in of.kinds adds the matching text in the order the kinds are listed, so "sp" gives
// the plural text before the past-tense text. Letters that match no table entry are skipped. Each
// code is a language-file key, and the Chinese text after it is the default used for that key.
// With form "states", base "state" and kinds "s", the result is "states → state，" followed by the
// plural text. When no letter matches, the shorter two-placeholder message is used.
QString formText(const AppContext &ctx, const QString &form, const lookup::FormOf &of)
{
    struct Kind {
        QChar letter;
        const char *code;
        const char16_t *text;
    };
    static const Kind kinds[] = {
        {u'p', "642", u"过去式"},     {u'd', "643", u"过去分词"}, {u'i', "644", u"现在分词"},
        {u'3', "645", u"第三人称单数"}, {u'r', "646", u"比较级"},   {u't', "647", u"最高级"},
        {u's', "648", u"复数"},
    };
    QStringList names;
    for (const QChar c : of.kinds) {
        for (const Kind &k : kinds) {
            if (k.letter == c)
                names.append(ctx.messageText(QString::fromLatin1(k.code), QString::fromUtf16(k.text)));
        }
    }
    if (names.isEmpty())
        return ctx.messageText(QStringLiteral("649"), QStringLiteral(u"%1 → %2")).arg(form, of.base);
    return ctx.messageText(QStringLiteral("641"), QStringLiteral(u"%1 → %2，%3"))
        .arg(form, of.base, names.join(QStringLiteral(" / ")));
}

QStringList resultLines(const AppContext &ctx, const lookup::LookupResult &result)
{
    QStringList lines;
    for (const lookup::Hit &hit : result.hits)
        lines.append(hit.block);
    // The form line and the base word's blocks come only after every hit for the typed word, and
    // only when the base word was found.
    if (result.baseFound()) {
        lines.append(formLine(formText(ctx, result.word, result.form)));
        for (const lookup::Hit &hit : result.baseHits)
            lines.append(hit.block);
    }
    return lines;
}

QByteArray htmlPage(const AppContext &ctx, const lookup::LookupResult &result)
{
    return htmlPage(ctx, resultLines(ctx, result));
}

void writeHtmlFile(const AppContext &ctx, const QStringList &lines)
{
    writeFileAtomically(temporaryResultPath(ctx), htmlPage(ctx, lines));
}

// Unlike noticePage, word goes in unescaped, so this suits texts that are not HTML. Splitting
// first means a "%s" inside word itself is never replaced.
QString withWord(const QString &text, const QString &word)
{
    return text.split(QStringLiteral("%s")).join(word);
}

// Each piece is escaped separately and the escaped word is joined in afterwards. A "%s" in word
// therefore stays literal. With text "No %s here" and word "a<b", the body is "No <b>a&lt;b</b>
// here".
QString noticePage(const QString &text, const QString &word)
{
    QStringList parts = text.split(QStringLiteral("%s"));
    for (QString &part : parts)
        part = part.toHtmlEscaped();
    const QString body = parts.join(QStringLiteral("<b>") + word.toHtmlEscaped() + QStringLiteral("</b>"));
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
                          "<body style=\"font-family: sans-serif; margin: 2em;\"><p>")
           + body + QStringLiteral("</p></body></html>");
}

QString noticePage(const QString &text, const QString &word, const QString &title, const QStringList &words)
{
    QString page = noticePage(text, word);
    if (words.isEmpty())
        return page;
    QStringList links;
    for (const QString &w : words) {
        links.append(QStringLiteral("<a href=\"%1\">%2</a>")
                         .arg(lookupLink(w).toHtmlEscaped(), w.toHtmlEscaped()));
    }
    const QString list = QStringLiteral("<p>") + title.toHtmlEscaped() + QStringLiteral("</p><p style=\"margin-left: 1em;\">")
                         + links.join(QStringLiteral("&nbsp;&nbsp; ")) + QStringLiteral("</p>");
    // The list goes just before the closing body tag, which the one-word noticePage always writes,
    // so it follows the notice paragraph.
    page.insert(page.lastIndexOf(QStringLiteral("</body>")), list);
    return page;
}

QString lookupLink(const QString &word)
{
    QUrl url;
    url.setScheme(QStringLiteral("lookup"));
    // DecodedMode takes word literally, so a "%" it contains is encoded rather than read as an
    // escape. For example, "a b" becomes "lookup:a%20b". The encoded form is plain ASCII, which is
    // why fromLatin1 can read it.
    url.setPath(word, QUrl::DecodedMode);
    return QString::fromLatin1(url.toEncoded());
}

QString linkedWord(const QUrl &url)
{
    if (url.scheme() != QLatin1String("lookup"))
        return {};
    // FullyDecoded undoes lookupLink's encoding, so the word comes back as it was typed.
    return url.path(QUrl::FullyDecoded);
}

QString formLine(const QString &text)
{
    return QStringLiteral("<p class=\"FormOf\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

void deleteTemporaryResult(const AppContext &ctx)
{
    // The result of remove is ignored, so a missing file is not an error.
    QFile::remove(temporaryResultPath(ctx));
}

} // namespace tarvel::resultpage
