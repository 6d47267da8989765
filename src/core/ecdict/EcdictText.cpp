// The text of ECDICT's fields as the generated files carry it.
#include "core/ecdict/EcdictImport.h"

#include "core/base/TextFile.h"
#include "core/ecdict/EcdictInternal.h"

#include <QHash>

#include <algorithm>

namespace tarvel::ecdict {

namespace detail {

// Every byte other than tab, CR and LF is copied unchanged, so multi-byte UTF-8 sequences pass
// through intact while the result can never hold a tab or a line break.
void appendFlat(std::string &out, std::string_view s)
{
    for (char c : s)
        out.push_back(c == '\t' || c == '\r' || c == '\n' ? ' ' : c);
}

// The lines of a text field joined with sep, on one line.
void appendJoined(std::string &out, std::string_view text, std::string_view sep)
{
    // The separator goes only between lines, so a field that is empty or holds only blank lines
    // appends nothing, not even sep.
    bool first = true;
    forEachDefinitionLine(text, [&](std::string_view line) {
        if (!first)
            out.append(sep);
        first = false;
        appendFlat(out, line);
    });
}

// A single pass in which `space` marks a pending blank that is written only before the next kept
// character. Leading and trailing blanks and slashes therefore vanish, and runs shrink to one
// space: "/ab  c/" gives "ab c".
std::string phoneticBytes(std::string_view p)
{
    std::string out;
    out.reserve(p.size() + 8);
    bool space = false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        // substr is shorter near the end, so fewer than four trailing backslashes fall through and
        // are kept as plain characters. i += 3 plus the loop's ++i skips the whole run.
        if (c == '\\' && p.substr(i, 4) == "\\\\\\\\") {
            out.append("\xC9\x9C"); // ɜ
            i += 3;
            space = false;
            continue;
        }
        // The bounds check comes before reading the second byte of the pair.
        if (c == '\xD3' && i + 1 < p.size() && p[i + 1] == '\x99') {
            out.append("\xC9\x99"); // Cyrillic schwa of older entries: ə
            ++i;
            space = false;
            continue;
        }
        if (c == '^') {
            out.append("\xC9\xA1"); // ɡ
            space = false;
            continue;
        }
        // These characters are dropped without leaving a pending blank, so "a[b]" gives "ab".
        if (c == '[' || c == ']' || c == '@')
            continue;
        // A blank only becomes pending once something has been written, so leading blanks and
        // slashes never produce a space.
        if (isBlank(c) || c == '/') {
            space = !out.empty();
            continue;
        }
        if (space)
            out.push_back(' ');
        space = false;
        out.push_back(c);
    }
    return out;
}

} // namespace detail

using namespace detail;

QString cleanPhonetic(std::string_view phonetic)
{
    const std::string s = phoneticBytes(phonetic);
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Each line is flattened, so no entry of the list holds a tab or a line break.
QStringList definitionLines(std::string_view text)
{
    QStringList lines;
    forEachDefinitionLine(text, [&](std::string_view line) {
        std::string flat;
        appendFlat(flat, line);
        lines.append(QString::fromUtf8(flat.data(), qsizetype(flat.size())));
    });
    return lines;
}

// A label is recognised by its first character only, in either width. Non-label lines after the
// second are ignored.
QString conciseDefinition(const QStringList &lines)
{
    QStringList chosen;
    for (const QString &line : lines) {
        if (!line.startsWith(u'[') && !line.startsWith(u'【') && chosen.size() < 2)
            chosen.append(line);
    }
    // When every line is a label, the first one stands in. An empty list gives an empty string.
    if (chosen.isEmpty() && !lines.isEmpty())
        chosen.append(lines.first());
    QStringList parts;
    for (const QString &line : chosen) {
        // Cut after the third sense: at the third separator outside brackets
        // (of either width; punctuation, not a UI text).
        int depth = 0;
        int senses = 0;
        qsizetype cut = line.size();
        // depth never drops below zero, so a stray closing bracket cannot hide later separators.
        // For example, "a, b (c, d), e; f" counts the commas after "a" and after ")" and then the
        // semicolon, giving "a, b (c, d), e".
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (QStringView(u"([（【<《").contains(c))
                ++depth;
            else if (QStringView(u")]）】>》").contains(c))
                depth = std::max(0, depth - 1);
            else if (depth == 0 && QStringView(u",，;；").contains(c) && ++senses == 3) {
                cut = i;
                break;
            }
        }
        // The cut excludes the separator itself. A line with fewer than three separators is kept
        // whole.
        parts.append(line.left(cut).trimmed());
    }
    return parts.join(u'；');
}

// Only items shaped "key:value" whose one-character key is in names and whose value is not blank
// are kept. "p:went/d:gone/0:go" gives "过去式 went，过去分词 gone".
QString inflectionText(std::string_view exchange)
{
    // Content of the generated Chinese details records: not a UI text.
    static const QHash<char, QString> names = {
        {'p', QStringLiteral(u"过去式")},   {'d', QStringLiteral(u"过去分词")},
        {'i', QStringLiteral(u"现在分词")}, {'3', QStringLiteral(u"第三人称单数")},
        {'r', QStringLiteral(u"比较级")},   {'t', QStringLiteral(u"最高级")},
        {'s', QStringLiteral(u"复数")},
    };
    QStringList parts;
    std::size_t start = 0;
    // With <= an empty string or a trailing '/' yields an empty item, which the size check skips.
    // The npos break ends the loop.
    while (start <= exchange.size()) {
        const std::size_t at = exchange.find('/', start);
        const std::string_view item = exchange.substr(start, at == std::string_view::npos ? std::string_view::npos
                                                                                          : at - start);
        if (item.size() > 2 && item[1] == ':') {
            const auto it = names.constFind(item[0]);
            const std::string_view value = trimmed(item.substr(2));
            if (it != names.constEnd() && !value.empty())
                parts.append(*it + u' ' + QString::fromUtf8(value.data(), qsizetype(value.size())));
        }
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    return parts.join(u'，');
}

// Only the first "0:" item counts. A value of only blanks gives an empty string, the same as
// having no base word.
QString baseWordOf(std::string_view exchange)
{
    std::size_t start = 0;
    while (start < exchange.size()) {
        const std::size_t at = exchange.find('/', start);
        const std::string_view item = exchange.substr(start, at == std::string_view::npos ? std::string_view::npos
                                                                                          : at - start);
        if (item.size() > 2 && item[0] == '0' && item[1] == ':') {
            const std::string_view value = trimmed(item.substr(2));
            return QString::fromUtf8(value.data(), qsizetype(value.size()));
        }
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    return {};
}

QHash<QString, QString> parseResemble(const QByteArray &bytes)
{
    QHash<QString, QString> notes;
    TextFile::Encoding enc;
    // Text with a BOM goes through TextFile::decode. Anything else is read as UTF-8.
    const QString text = bytes.startsWith(kBom) ? TextFile::decode(bytes, enc) : QString::fromUtf8(bytes);
    const QStringList lines = text.split(u'\n');

    QStringList words;
    QHash<QString, QString> groupNotes; // lower-case word -> its note in the group
    // A word alone in its group, or repeated only in another case, has no others and gets no
    // entry. For example, "%a, b" followed by "-a: x" gives a → "b：x" and b → "a".
    auto flush = [&] {
        for (const QString &w : words) {
            QStringList others;
            for (const QString &o : words) {
                if (o.compare(w, Qt::CaseInsensitive) != 0)
                    others.append(o);
            }
            if (others.isEmpty())
                continue;
            QString piece = others.join(QStringLiteral(", "));
            const QString note = groupNotes.value(w.toLower());
            if (!note.isEmpty())
                piece += u'：' + note;
            QString &all = notes[w.toLower()];
            if (!all.isEmpty())
                all += u'；';
            all += piece;
        }
        words.clear();
        groupNotes.clear();
    };
    for (QString line : lines) {
        // Trimming also removes the '\r' that CRLF line endings leave after splitting at '\n'.
        line = line.trimmed();
        if (line.startsWith(u'%')) {
            flush();
            for (const QString &w : line.mid(1).split(u',', Qt::SkipEmptyParts)) {
                const QString t = w.trimmed();
                if (!t.isEmpty())
                    words.append(t);
            }
        } else if (line.startsWith(u'-') && !words.isEmpty()) {
            const qsizetype colon = line.indexOf(u':');
            // colon > 1 requires at least one character between '-' and ':'. A '-' line that comes
            // before any '%' line is dropped.
            if (colon > 1)
                groupNotes.insert(line.mid(1, colon - 1).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
    }
    // The last group has no following '%' line to flush it.
    flush();
    return notes;
}

} // namespace tarvel::ecdict
