/*
 * Turns user dictionary lines into Entry lists and writes them out as an Anki import file or as a
 * new word book entered in Setup.ini. entriesOf parses and orders the lines, and readEntries feeds
 * it the current plan's file. ankiText and writeAnkiFile keep only the entries isAnkiCard accepts,
 * while exportWordBook writes every entry it is given. Texts are flattened with oneLine, so no tab
 * or line break shifts a column.
 */
#include "core/words/UserDicExport.h"

#include "core/base/AppContext.h"
#include "core/base/IniFile.h"
#include "core/base/TarvelError.h"
#include "core/base/TextFile.h"
#include "core/words/Phonetic.h"
#include "core/words/TabField.h"
#include "core/words/UserDic.h"
#include "core/words/WordBook.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <climits>

namespace tarvel::userdic {
namespace {

int countOf(const QString &field)
{
    bool ok = false;
    const qlonglong value = field.trimmed().toLongLong(&ok);
    // Values outside int are clamped rather than wrapped, and text that toLongLong rejects, an
    // empty field included, reads as 0.
    return ok ? static_cast<int>(std::clamp<qlonglong>(value, INT_MIN, INT_MAX)) : 0;
}

// One line of text: tabs and line breaks become blanks.
QString oneLine(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return out;
}

QString ankiField(const QString &text)
{
    const QString field = oneLine(text);
    // Quoting is needed only for a double quote or a leading "#", which Anki would read as a
    // header line. Inner quotes are doubled, so say "hi" becomes "say ""hi""".
    if (!field.contains(QLatin1Char('"')) && !field.startsWith(QLatin1Char('#')))
        return field;
    QString quoted = field;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QList<Entry> entriesOf(const QStringList &lines)
{
    QList<Entry> entries;
    QSet<QString> seen;
    for (const QString &line : lines) {
        if (!line.contains(QLatin1Char('\t')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        // Only the first line of a word is kept, the same line addSearchToUserDic updates.
        if (f[0].isEmpty() || seen.contains(f[0]))
            continue;
        seen.insert(f[0]);
        entries.append({f[0], f.value(1), f.value(2), countOf(f.value(3))});
    }
    // stable_sort with a descending comparison keeps entries with equal counts in file order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.count > b.count; });
    return entries;
}

QList<Entry> readEntries(const AppContext &ctx)
{
    return entriesOf(TextFile::read(userDicPath(ctx)).lines);
}

bool isAnkiCard(const Entry &entry)
{
    return !oneLine(entry.shiyi).trimmed().isEmpty();
}

QByteArray ankiText(const QList<Entry> &entries)
{
    QString text = QStringLiteral("#separator:tab\n"
                                  "#html:true\n"
                                  "#notetype:Basic\n"
                                  "#columns:Front\tBack\tTags\n"
                                  "#tags column:3\n");
    for (const Entry &e : entries) {
        if (!isAnkiCard(e))
            continue;
        const QString phonetic = words::ipaPhonetic(oneLine(e.yinbiao).trimmed());
        QString back = oneLine(e.shiyi).trimmed().toHtmlEscaped();
        if (!phonetic.isEmpty()) {
            // Dictionaries differ: some keep the phonetic in slashes or brackets.
            const bool marked = phonetic.startsWith(QLatin1Char('/')) || phonetic.startsWith(QLatin1Char('['));
            // A phonetic "ab" is shown as "/ab/", while "[ab]" or "/ab/" stay as they are.
            const QString shown = marked ? phonetic : QLatin1Char('/') + phonetic + QLatin1Char('/');
            back = shown.toHtmlEscaped() + QStringLiteral("<br>") + back;
        }
        text += ankiField(oneLine(e.word).toHtmlEscaped()) + QLatin1Char('\t') + ankiField(back)
                + QStringLiteral("\ttarvel count::") + QString::number(e.count) + QLatin1Char('\n');
    }
    return text.toUtf8();
}

int writeAnkiFile(const QList<Entry> &entries, const QString &path)
{
    writeFileAtomically(path, ankiText(entries));
    // The card count uses the same isAnkiCard test as ankiText, so it matches the rows written.
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), isAnkiCard));
}

WordBookExport exportWordBook(AppContext &ctx, const QList<Entry> &entries, const QString &namePattern,
                              const QDate &date)
{
    IniFile &setup = ctx.setupIni();
    const QString stamp = date.toString(QStringLiteral("yyyyMMdd"));
    WordBookExport made;
    // Tries MyWords-<stamp>.KM, then MyWords-<stamp>-2.KM, -3 and so on, until neither a file in
    // the dictionary folder nor a DicName key has that name.
    for (int n = 1;; ++n) {
        const QString suffix = n == 1 ? QString() : QStringLiteral("-%1").arg(n);
        const QString file = QStringLiteral("MyWords-%1%2.KM").arg(stamp, suffix);
        if (!QFileInfo::exists(wordbook::bookPath(ctx, file)) && !setup.valueExists(QStringLiteral("DicName"), file)) {
            made.fileName = file;
            break;
        }
    }
    const QString baseName = oneLine(namePattern.arg(date.toString(Qt::ISODate))).trimmed();
    for (int n = 1;; ++n) {
        // On a clash with a FileName key, the display name gets " (2)", " (3)" and so on. A name
        // IniFile cannot store throws at once, before anything is written.
        const QString name = n == 1 ? baseName : QStringLiteral("%1 (%2)").arg(baseName).arg(n);
        if (!IniFile::isStorableKey(name))
            throw TarvelError("534", {name});
        if (!setup.valueExists(QStringLiteral("FileName"), name)) {
            made.displayName = name;
            break;
        }
    }

    TextFile book;
    for (const Entry &e : entries) {
        // Each book line is word, phonetic, definition and a level of 0, tab-separated.
        book.lines.append(oneLine(e.word) + QLatin1Char('\t') + oneLine(e.yinbiao) + QLatin1Char('\t')
                          + oneLine(e.shiyi) + QStringLiteral("\t0"));
    }
    made.words = static_cast<int>(entries.size());
    const QString path = wordbook::bookPath(ctx, made.fileName);
    book.write(path);
    // The book is on disk before the catalogue is updated. If the batched Setup.ini write throws,
    // the new book file is removed again.
    try {
        IniFile::Batch batch(setup);
        // FileName maps the display name to the file, and DicName maps the file back to the
        // display name.
        setup.writeString(QStringLiteral("FileName"), made.displayName, made.fileName);
        setup.writeString(QStringLiteral("DicName"), made.fileName, made.displayName);
        setup.writeString(QStringLiteral("InstalledDic"), made.displayName, QStringLiteral("1"));
        setup.writeString(QStringLiteral("SearchedDic"), made.displayName, QStringLiteral("0"));
        batch.commit();
    } catch (const TarvelError &) {
        QFile::remove(path);
        throw;
    }
    return made;
}

} // namespace tarvel::userdic
