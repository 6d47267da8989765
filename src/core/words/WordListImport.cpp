/*
 * Turns a plain word list into a new word book that is registered in the catalogue. decodeLines
 * picks an encoding from the bytes: a byte-order mark, pure ASCII, UTF-8 that decodes without
 * leftover bytes, or else code page 936. checkDicName and checkFileName refuse unusable names
 * before anything is written. createBook then writes the book from a scratch WordTable, records
 * both catalogue entries in one Setup.ini batch, and only after that adds the list as a new sheet
 * to the caller's table. If registration fails, the written file is removed again.
 */
#include "core/words/WordListImport.h"

#include "core/base/AppContext.h"
#include "core/base/AppPath.h"
#include "core/base/CodePage.h"
#include "core/base/TarvelError.h"
#include "core/base/TextFile.h"
#include "core/words/WordBook.h"
#include "core/words/WordKeys.h"
#include "core/words/WordTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tarvel::wordlist {

namespace {

// Any byte of 0x80 or above means the bytes are not pure ASCII. An empty array counts as ASCII.
bool isAscii(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// utf8::decode keeps each byte that does not decode as U+DC80..U+DCFF.
bool decodedCleanly(const QString &text)
{
    // A single such character is enough for decodeLines to treat the bytes as not UTF-8 and fall
    // back to code page 936.
    for (const QChar c : text) {
        if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF)
            return false;
    }
    return true;
}

bool hasControl(const QString &text)
{
    for (const QChar c : text) {
        // Below 0x20 covers tab, CR and LF, which would break a Setup.ini line. 0x7F and any
        // character of the control category are refused as well.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// Usable as a key of Setup.ini: read back as the same text.
bool validIniKey(const QString &name)
{
    // When Setup.ini is read back, an "=" would end the key early, a leading "[" would read as a
    // section header and a leading ";" as a comment line.
    return !name.isEmpty() && !name.contains(QLatin1Char('=')) && !hasControl(name)
           && !name.startsWith(QLatin1Char('[')) && !name.startsWith(QLatin1Char(';'));
}

// [[noreturn]] lets the checks below use it as the whole body of a plain if.
[[noreturn]] void refuse(const char *code, const QString &name)
{
    throw TarvelError(code, {name});
}

bool containsCaseless(const QStringList &list, const QString &name)
{
    return list.contains(name, Qt::CaseInsensitive);
}

} // namespace

QStringList decodeLines(const QByteArray &bytes)
{
    static const QByteArray kBom = TextFile::preamble(TextFile::Encoding::Utf8Bom);
    QString text;
    // The mark is cut off before decoding, so it never becomes a character at the start of the
    // first line.
    if (bytes.startsWith(kBom)) {
        text = utf8::decode(bytes.constData() + kBom.size(), bytes.size() - kBom.size());
    } else if (isAscii(bytes)) {
        text = QString::fromLatin1(bytes);
    } else {
        text = utf8::decode(bytes);
        if (!decodedCleanly(text))
            text = cp936::decode(bytes);
    }
    QStringList lines;
    // splitLines reports each line as a start and length within text, and each line is copied out
    // of text.
    TextFile::splitLines(text, [&](qsizetype start, qsizetype length) { lines.append(text.mid(start, length)); });
    return lines;
}

QStringList readLines(const QString &path)
{
    return decodeLines(readFileBytes(path));
}

void checkDicName(const AppContext &ctx, const QString &dicName)
{
    // The checks use the trimmed name. The invalid-name error reports the text as typed, while the
    // duplicate error reports the trimmed name.
    const QString name = dicName.trimmed();
    if (!validIniKey(name))
        refuse("534", dicName);
    if (containsCaseless(catalogue::dicNames(ctx), name))
        refuse("533", name);
}

void checkFileName(const AppContext &ctx, const QString &fileName)
{
    const QString name = fileName.trimmed();
    // "." and ".." would name the book folder or its parent rather than a file. "..." is refused
    // by the same rule.
    const bool onlyDots = !name.isEmpty() && name.count(QLatin1Char('.')) == name.size();
    if (!validIniKey(name) || onlyDots || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')))
        refuse("531", fileName);
    const QString path = wordbook::bookPath(ctx, name);
    // The folder's entries, including hidden and system ones, are compared without regard to case.
    // So "gre.km" is refused when "GRE.KM" is present, even on a file system that tells case
    // apart.
    const QStringList present = QFileInfo(path).dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    // The name is also refused when any book in [DicName] already uses it, even if that book's
    // file is missing.
    if (QFileInfo::exists(path) || containsCaseless(present, name)
        || containsCaseless(keys::kBookNames.keys(ctx.setupIni()), name))
        refuse("532", name);
}

void fillNewSheet(WordTable &table, const QString &dicName, const QStringList &lines)
{
    // One new sheet in front of the current one, which keeps its rows.
    table.addSheets(table.sheet(), 1);
    // addSheets moved m_current past the inserted sheet, so sheet() - 1 is the new one. For
    // example, with sheet 1 current, the insert makes the old sheet number 2, and setSheet(1)
    // selects the list.
    table.setSheet(table.sheet() - 1);
    table.setFilePath(QString());
    const int n = static_cast<int>(lines.size());
    // The new sheet has no rows yet, so nothing is cleared. The call only marks the table modified
    // and takes a new revision.
    table.clearCells(1, 1, n + 1, 3);
    // One spare empty row follows the list: three lines give maxRow 4.
    table.setMaxRow(n + 1);
    // A list copied from a table ("word<TAB>meaning") gives its first field:
    // a tab in the word cell would split the book's row into other columns.
    for (int i = 1; i <= n; ++i)
        table.setText(i, 1, lines.at(i - 1).section(QLatin1Char('\t'), 0, 0).trimmed());
    table.setSheetName(table.sheet(), dicName);
}

void registerBook(AppContext &ctx, const QString &dicName, const QString &fileName)
{
    IniFile &ini = ctx.setupIni();
    // Both writes go into one batch, so Setup.ini is rewritten once, at commit, rather than once
    // per key.
    IniFile::Batch batch(ini);
    keys::kBookNames.write(ini, fileName, dicName);
    keys::kBookFiles.write(ini, dicName, fileName);
    batch.commit();
}

QString createBook(AppContext &ctx, WordTable &table, const QString &dicName, const QString &fileName,
                   const QStringList &lines)
{
    checkDicName(ctx, dicName);
    checkFileName(ctx, fileName);
    const QString name = dicName.trimmed();
    const QString file = fileName.trimmed();
    const QString path = wordbook::bookPath(ctx, file);
    const qint16 type = static_cast<qint16>(keys::kBookFileType.read(ctx.planIni()));
    // The file first: a book that cannot be written leaves the table and the
    // catalogue as they were.
    WordTable book;
    // The scratch table starts with one empty sheet. fillNewSheet puts the list in front of it,
    // and writeBook writes only the current sheet, which is the list.
    fillNewSheet(book, name, lines);
    book.writeBook(path, type);
    try {
        registerBook(ctx, name, file);
    } catch (const TarvelError &) {
        // Without this, the folder would keep a file that the catalogue lacks, and a retry with
        // the same file name would be refused by checkFileName.
        QFile::remove(path);
        throw;
    }
    fillNewSheet(table, name, lines);
    // The new current sheet belongs to the file just written. Its content equals that file, so it
    // is marked unmodified and saveDic will not rewrite it.
    table.setFilePath(path);
    table.setModified(false);
    return path;
}

} // namespace tarvel::wordlist
