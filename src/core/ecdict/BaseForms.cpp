/*
 * Reads word forms in two ways: BaseForms keeps a table from the forms file and answers lookups,
 * and the free functions parse ECDICT exchange columns and lemma lines for the import. formOf
 * calls refresh before every lookup, and refresh rebuilds m_bases only when the file's text has
 * changed. The exchange helpers share forEachItem, which splits a column at '/' into key:value
 * items, and kKindLetters, the same letters refresh accepts from the file.
 */
#include "core/ecdict/BaseForms.h"

#include "core/ecdict/KeyedLines.h"

namespace tarvel::ecdict {

void BaseForms::refresh()
{
    // When changedText gives no text, the table already read stays as it is and nothing is parsed.
    const std::optional<QString> text = changedText(m_path, m_stamp);
    if (!text)
        return;
    // Otherwise the table is rebuilt from scratch, so forms removed from the file disappear.
    m_bases.clear();
    forEachKeyedLine(*text, [&](QStringView form, QStringView rest) {
        // For a form listed twice, the first line wins.
        if (m_bases.contains(form.toString()))
            return;
        // The base runs to the next tab, or to the end of the line in files that have no kinds
        // column.
        qsizetype end = rest.indexOf(u'\t');
        if (end < 0)
            end = rest.size();
        FormOf f;
        f.base = rest.left(end).toString();
        // Kinds follow the second tab, up to a third one if present; e.g. "went<TAB>go<TAB>pp"
        // leaves base "go" and kinds "p".
        if (end < rest.size()) {
            qsizetype kindsEnd = rest.indexOf(u'\t', end + 1);
            if (kindsEnd < 0)
                kindsEnd = rest.size();
            // Known letters only, each once: the file is data, not code.
            for (const QChar c : rest.mid(end + 1, kindsEnd - end - 1)) {
                if (QStringView(u"pdi3rts").contains(c) && !f.kinds.contains(c))
                    f.kinds += c;
            }
        }
        m_bases.insert(form.toString(), f);
    });
}

FormOf BaseForms::formOf(const QString &word)
{
    refresh();
    // The word as typed is tried first, so a case-specific entry beats the lower-case one.
    for (const QString &w : {word, word.toLower()}) {
        const auto it = m_bases.constFind(w);
        // An entry naming the word itself, or one with an empty base, counts as no form. Example:
        // with only "went" listed, "Went" misses on the first try and returns base "go" on the
        // second.
        if (it != m_bases.constEnd() && !it->base.isEmpty() && it->base != word)
            return *it;
    }
    return {};
}

namespace {

// The same kind letters that refresh accepts from the forms file.
constexpr std::string_view kKindLetters = "pdi3rts";

// Calls f(key, value) for each "key:value" item of an exchange column.
template<typename F>
void forEachItem(std::string_view exchange, F f)
{
    std::size_t start = 0;
    while (start < exchange.size()) {
        std::size_t at = exchange.find('/', start);
        if (at == std::string_view::npos)
            at = exchange.size();
        const std::string_view item = exchange.substr(start, at - start);
        const std::size_t colon = item.find(':');
        // Items without a colon are skipped, so "0:go//1:p" yields two items.
        if (colon != std::string_view::npos)
            f(item.substr(0, colon), item.substr(colon + 1));
        start = at + 1;
    }
}

QString trimmedText(std::string_view v)
{
    return QString::fromUtf8(v.data(), qsizetype(v.size())).trimmed();
}

} // namespace

QString formKindsOf(std::string_view exchange)
{
    QString kinds;
    forEachItem(exchange, [&](std::string_view key, std::string_view value) {
        // Only the "1" item describes the entry itself; e.g. "0:go/1:pd" gives "pd".
        if (key != "1")
            return;
        for (const char c : value) {
            if (kKindLetters.find(c) != std::string_view::npos && !kinds.contains(QLatin1Char(c)))
                kinds += QLatin1Char(c);
        }
    });
    return kinds;
}

QList<QPair<QString, QChar>> formsListedIn(std::string_view exchange)
{
    QList<QPair<QString, QChar>> forms;
    forEachItem(exchange, [&](std::string_view key, std::string_view value) {
        // Only single-letter kind keys name forms: in "0:go/p:went" the base item is skipped and
        // (went, p) is kept.
        if (key.size() != 1 || kKindLetters.find(key[0]) == std::string_view::npos)
            return;
        const QString form = trimmedText(value);
        // Empty forms and forms holding a tab are dropped, since a tab would break the
        // tab-separated forms file.
        if (!form.isEmpty() && !form.contains(u'\t'))
            forms.append({form, QLatin1Char(key[0])});
    });
    return forms;
}

QList<QPair<QString, QString>> formsOfLemmaLine(const QString &line)
{
    QList<QPair<QString, QString>> pairs;
    // Lines starting with ';' are comments, and lines without "->" hold no forms.
    if (line.startsWith(u';'))
        return pairs;
    const qsizetype arrow = line.indexOf(QStringLiteral("->"));
    if (arrow < 0)
        return pairs;
    QString base = line.left(arrow).trimmed();
    const qsizetype slash = base.indexOf(u'/');
    if (slash >= 0)
        base.truncate(slash);
    base = base.trimmed();
    if (base.isEmpty())
        return pairs;
    // Example: "be -> is, be, was" gives (is, be) and (was, be); "be" itself is skipped because it
    // equals the base.
    for (const QString &f : line.mid(arrow + 2).split(u',', Qt::SkipEmptyParts)) {
        const QString form = f.trimmed();
        if (!form.isEmpty() && form != base && !form.contains(u'\t'))
            pairs.append({form, base});
    }
    return pairs;
}

} // namespace tarvel::ecdict
