/*
 * Reads and writes details records, one line per headword, through an INI index that maps headword
 * to line number. getDetailsDicField cuts fields out by the first position of each separator,
 * formatDetailsRecord builds the line the editor saves, and findSeparatorInFields checks
 * beforehand that no field would cut that line. DetailsDic keeps the data file's line offsets,
 * keyed by path and FileStamp, so storedFields reads a single line. saveInDetailsDic rewrites the
 * whole file through TextFile and indexes new headwords.
 */
#include "core/lookup/DetailsDic.h"

#include "core/base/AppContext.h"
#include "core/base/AppPath.h"
#include "core/base/TarvelError.h"
#include "core/base/TextFile.h"
#include "core/lookup/LookupKeys.h"
#include "core/words/LookupWord.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace tarvel {
namespace {

const QString kBreak = QStringLiteral("<br>");

// 1-based substring: a start outside 1..size or a count of zero or less gives empty, so a field
// whose next separator is missing (position 0, negative count) comes out empty.
QString copy(const QString &s, qsizetype start, qsizetype count)
{
    if (count <= 0 || start < 1 || start > s.size())
        return {};
    return s.mid(start - 1, count);
}

// 1-based position of the first sep; indexOf's -1 becomes 0, and an empty sep is also 0, so it
// counts as missing.
qsizetype pos(const QString &record, const QString &sep)
{
    return sep.isEmpty() ? 0 : record.indexOf(sep) + 1;
}

QString restoreBreaks(QString text)
{
    // Matches <br>, <br/> and <br />, in any case.
    static const QRegularExpression br(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    return text.replace(br, QStringLiteral("\n"));
}

QString storeBreaks(QString text)
{
    // \r\n is replaced first so a Windows break becomes one <br>, not two.
    text.replace(QStringLiteral("\r\n"), kBreak);
    text.replace(QLatin1Char('\n'), kBreak);
    text.replace(QLatin1Char('\r'), kBreak);
    return text;
}

} // namespace

DetailsSeparators DetailsSeparators::read(const IniFile &setup)
{
    DetailsSeparators s;
    s.itemE = keys::kDetailsItemSep.read(setup);
    s.shiYiC = keys::kDetailsShiYiCSep.read(setup);
    s.shiYiE = keys::kDetailsShiYiESep.read(setup);
    s.leiBi = keys::kDetailsLeiBiSep.read(setup);
    s.tongYi = keys::kDetailsTongYiSep.read(setup);
    s.sample = keys::kDetailsSampleSep.read(setup);
    s.fanYi = keys::kDetailsFanYiSep.read(setup);
    return s;
}

QString getDetailsDicField(const QString &r, int n, const DetailsSeparators &sep)
{
    // For example, with separators "#", "]", "@", "$", "%^", "&Sample:" and "&*", the record
    // "go#[g]x@y$z%^s&Sample:e&*a&" gives p0=3, p1=6, p2=8, p3=10, p4=12, p5=15, p6=24 and len 27.
    const qsizetype p0 = pos(r, sep.itemE);
    const qsizetype p1 = pos(r, sep.shiYiC);
    const qsizetype p2 = pos(r, sep.shiYiE);
    const qsizetype p3 = pos(r, sep.leiBi);
    const qsizetype p4 = pos(r, sep.tongYi);
    const qsizetype p5 = pos(r, sep.sample);
    // The antonyms' separator: the configured one or the other known form.
    QString s6 = sep.fanYi;
    qsizetype p6 = pos(r, s6);
    // The earliest of the configured separator and the two known forms wins, and s6 keeps the
    // winner so field 7 skips its length.
    for (const QString &alt : {QStringLiteral("&*"), QStringLiteral("%*")}) {
        const qsizetype pa = pos(r, alt);
        if (pa > 0 && (p6 == 0 || pa < p6)) {
            p6 = pa;
            s6 = alt;
        }
    }
    const qsizetype len = r.size();
    // Each case starts past its separator and stops before the next; in the example field 1 is
    // copy(r, 5, 1) = "g" (the 2 skips "#["), field 6 is copy(r, 23, 1) = "e", and field 7 is
    // copy(r, 26, 1) = "a", the trailing "&" dropped by the -2.
    switch (n) {
    case 0:
        return copy(r, 1, p0 - 1);
    case 1:
        return p0 == 0 ? QString() : copy(r, p0 + 2, p1 - p0 - 2);
    case 2:
        return p1 == 0 ? QString() : copy(r, p1 + sep.shiYiC.size(), p2 - p1 - 1);
    case 3:
        return p2 == 0 ? QString() : copy(r, p2 + sep.shiYiE.size(), p3 - p2 - 1);
    case 4:
        return p3 == 0 ? QString() : copy(r, p3 + sep.leiBi.size(), p4 - p3 - 1);
    case 5:
        return p4 == 0 ? QString() : copy(r, p4 + sep.tongYi.size(), p5 - p4 - 2);
    case 6:
        return p5 == 0 ? QString() : copy(r, p5 + sep.sample.size(), p6 - p5 - sep.sample.size());
    case 7:
        return p6 == 0 ? QString() : copy(r, p6 + s6.size(), len - p6 - 2);
    default:
        return {};
    }
}

QString formatDetailsRecord(const DetailsFields &f)
{
    DetailsFields s;
    // Every field, not only the samples, has its breaks stored as <br>, so the record stays on one
    // line.
    for (size_t i = 0; i < f.size(); ++i)
        s[i] = storeBreaks(f[i]);
    return s[0] + QStringLiteral("#[") + s[1] + QLatin1Char(']') + s[2] + QLatin1Char('@') + s[3]
           + QLatin1Char('$') + s[4] + QStringLiteral("%^") + s[5] + QStringLiteral("&Sample:") + s[6]
           + QStringLiteral("&*") + s[7] + QLatin1Char('&');
}

SeparatorInField findSeparatorInFields(const DetailsFields &fields, const DetailsSeparators &sep)
{
    // The reader takes the first occurrence of each separator anywhere in
    // the record; the antonyms also follow the other of "&*" and "%*".
    const QString separators[] = {sep.itemE, sep.shiYiC, sep.shiYiE, sep.leiBi, sep.tongYi, sep.sample, sep.fanYi,
                                  QStringLiteral("#"), QStringLiteral("]"), QStringLiteral("@"),
                                  QStringLiteral("$"), QStringLiteral("%^"), QStringLiteral("&Sample:"),
                                  QStringLiteral("&*"), QStringLiteral("%*")};
    // Returns the first field, in field order, and the first separator in this list's order that
    // it holds; empty separators are skipped.
    for (size_t i = 0; i < fields.size(); ++i) {
        for (const QString &s : separators) {
            if (!s.isEmpty() && fields[i].contains(s))
                return {static_cast<int>(i), s};
        }
    }
    return {};
}

QString DetailsDic::dataPath() const
{
    const IniFile &ini = m_ctx.setupIni();
    // The folder and file values are joined to the application path with no separator added
    // between them.
    return paths::toLocalPath(m_ctx.appPath()
                              + keys::kDetailsFolder.read(ini) + keys::kDetailsFile.read(ini));
}

QString DetailsDic::indexPath() const
{
    const IniFile &ini = m_ctx.setupIni();
    return paths::toLocalPath(m_ctx.appPath()
                              + keys::kDetailsIndexFolder.read(ini) + keys::kDetailsIndexFile.read(ini));
}

QString DetailsDic::displayName() const
{
    return keys::kDetailsDisplayName.read(m_ctx.setupIni());
}

int DetailsDic::getDetailsDicIndex(const QString &word) const
{
    return keys::kDetailsIndex.read(indexFile(), word);
}

QString DetailsDic::recordLine(int number)
{
    QFile file;
    const QString path = dataPath();
    lookup::openForReading(file, path);
    const FileStamp stamp = FileStamp::of(file);
    // Offsets are taken again when the stamp or the configured path differs from the last build.
    if (!m_built || stamp != m_stamp || m_builtFrom != path) {
        m_lineStarts.clear();
        // m_built is cleared first, so a throw while the lines are read leaves the next call to
        // rebuild.
        m_built = false;
        lookup::forEachLine(file, m_utf8, [&](const char *, qsizetype, std::int64_t offset) {
            m_lineStarts.push_back(offset);
        });
        m_stamp = stamp;
        m_builtFrom = path;
        m_built = true;
        ++m_builds;
    }
    // A negative number only makes sure the file opens and its offsets are current.
    if (number < 0)
        return {};
    if (static_cast<size_t>(number) >= m_lineStarts.size())
        throw TarvelError(QStringLiteral("List index out of bounds (%1)").arg(number));
    // The same m_utf8 that forEachLine was given decodes the line read at the stored offset.
    return lookup::decodeLine(lookup::readLineAt(file, m_lineStarts[static_cast<size_t>(number)]), m_utf8);
}

IniFile &DetailsDic::indexFile() const
{
    // Kept between calls: the parsed file is read again only when it changes.
    const QString path = indexPath();
    if (m_index.path() != path)
        m_index = IniFile(path);
    return m_index;
}

std::optional<DetailsFields> DetailsDic::storedFields(const QString &word)
{
    recordLine(-1); // the data file must be readable before the index is asked
    const int number = getDetailsDicIndex(word);
    if (number < 0)
        return std::nullopt;
    const QString record = recordLine(number);
    // Separators are read from the setup on each call rather than kept.
    const DetailsSeparators sep = DetailsSeparators::read(m_ctx.setupIni());
    DetailsFields fields;
    for (int n = 0; n < 8; ++n)
        fields[static_cast<size_t>(n)] = getDetailsDicField(record, n, sep);
    return fields;
}

std::optional<DetailsDic::Record> DetailsDic::findInDetailsDic(const QString &word)
{
    std::optional<DetailsFields> fields = storedFields(word);
    if (!fields)
        return std::nullopt;
    Record r;
    // The index is asked again for the number, since storedFields does not return it.
    r.number = getDetailsDicIndex(word);
    r.fields = std::move(*fields);
    // Only the samples get their <br> turned back into line breaks.
    r.fields[6] = restoreBreaks(r.fields[6]);
    return r;
}

QString DetailsDic::checkedHeadword(const QString &typed) const
{
    const QString word = words::normalizeWord(typed);
    if (!IniFile::isStorableKey(word)) {
        QString text = m_ctx.messageText(
            QStringLiteral("422"),
            QStringLiteral(u"“%s”不能作为详细词典的词条：词条不能为空，不能以 [ 或 ; 开头，也不能含有 =。"));
        // The %s placeholder in the message text is replaced by the normalised word.
        throw TarvelError(text.replace(QStringLiteral("%s"), word));
    }
    return word;
}

int DetailsDic::saveInDetailsDic(const DetailsFields &typedFields)
{
    // The headword is the index key: checked before any file is touched.
    DetailsFields fields = typedFields;
    fields[0] = checkedHeadword(typedFields[0]);
    const QString word = fields[0];
    const QString path = dataPath();
    // The whole data file is read and written back through TextFile, not through the cached
    // offsets; recordLine takes those again once the file's stamp differs.
    TextFile file = TextFile::read(path);
    int number = getDetailsDicIndex(word);
    const QString record = formatDetailsRecord(fields);
    // A new headword goes on a new last line, whose index is the record number; the data file is
    // written before the index entry, so the stored number names a line of the written file.
    if (number < 0) {
        file.lines.append(record);
        file.finalNewline = true;
        number = static_cast<int>(file.lines.size()) - 1;
        file.write(path);
        createDetailsDicIndex(word, number);
        return number;
    }
    // An index entry past the file's end throws before anything is written.
    if (number >= file.lines.size())
        throw TarvelError(QStringLiteral("List index out of bounds (%1)").arg(number));
    file.lines[number] = record;
    file.write(path);
    return number;
}

void DetailsDic::createDetailsDicIndex(const QString &word, int line)
{
    // Writes word=line to the index; saveInDetailsDic calls it only for a headword the index did
    // not yet hold.
    keys::kDetailsIndexWritten.write(indexFile(), word, line);
}

} // namespace tarvel
