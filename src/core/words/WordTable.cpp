/*
 * Implements WordTable's rows as spans of a file's bytes that are decoded only on demand. readBook
 * keeps the bytes and, in one pass, records each line's offset and length together with its
 * word-blank flag and level code. text and rowLine decode only the span they need. The first edit
 * of a row moves its line into the sheet's edits vector and makes the row's start negative.
 * writeBook therefore copies untouched rows byte for byte and encodes only edited ones. Each
 * content change calls changed for a new global revision and then notifies views, either by row
 * range or by reset.
 */
#include "core/words/WordTable.h"

#include "core/base/CodePage.h"
#include "core/base/TarvelError.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

namespace tarvel {
namespace {

// Every change of any table takes the next number.
std::atomic<quint64> g_revisions{0};

// Field col (from 1) of a tab-separated line.
QStringView fieldOf(QStringView line, int col)
{
    qsizetype start = 0;
    for (int c = 1; c < col; ++c) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'), start);
        // Columns past the last tab read as empty. For example, column 3 of "a\tb" runs out of
        // tabs and returns an empty view.
        if (tab < 0)
            return {};
        start = tab + 1;
    }
    const qsizetype tab = line.indexOf(QLatin1Char('\t'), start);
    // For "cat\t\tfeline", column 2 lies between the two tabs and is empty, while column 3 runs to
    // the end of the line and is "feline".
    return line.mid(start, tab < 0 ? line.size() - start : tab - start);
}

QString withField(QStringView line, int col, const QString &value)
{
    QStringList fields = line.toString().split(QLatin1Char('\t'));
    while (fields.size() < col)
        fields.append(QString());
    fields[col - 1] = value;
    // Trailing empty fields that were not there before are not written.
    while (fields.size() > 1 && fields.back().isEmpty()
           && fields.size() > line.count(QLatin1Char('\t')) + 1)
        fields.removeLast();
    // Setting column 3 of "cat" to empty pads the line to three fields and then drops the two new
    // empty ones, giving "cat" back. Clearing column 2 of "cat\tx" gives "cat\t", because that tab
    // was already there.
    return fields.join(QLatin1Char('\t'));
}

// A span of bytes of a line. Tabs and line ends are single bytes in both
// encodings (no byte of a multi-byte code is below 0x30), and no code spans
// them, so decoding a span gives the same text as decoding the whole file.
struct Span {
    const char *data = nullptr;
    qsizetype size = 0;
};

Span fieldSpan(Span line, int col)
{
    const char *p = line.data;
    const char *const end = line.data + line.size;
    for (int c = 1; c < col; ++c) {
        const auto *tab = static_cast<const char *>(std::memchr(p, '\t', static_cast<size_t>(end - p)));
        // Past the last field the result is a zero-size span, which levelCodeOf and blank both
        // read as blank.
        if (!tab)
            return {p, 0};
        p = tab + 1;
    }
    const auto *tab = static_cast<const char *>(std::memchr(p, '\t', static_cast<size_t>(end - p)));
    return {p, (tab ? tab : end) - p};
}

QString decode(Span span, TextFile::Encoding encoding)
{
    // Only two encodings are told apart: a sheet read with a UTF-8 mark is UTF-8, and every other
    // sheet is code page 936, the Sheet default.
    return encoding == TextFile::Encoding::Utf8Bom ? utf8::decode(span.data, span.size)
                                                   : cp936::decode(span.data, span.size);
}

qint8 levelCodeOf(QStringView cell)
{
    // Only an untrimmed single digit is its own code, 0 to 9.
    if (cell.size() == 1 && cell[0] >= QLatin1Char('0') && cell[0] <= QLatin1Char('9'))
        return static_cast<qint8>(cell[0].unicode() - u'0');
    const QStringView level = cell.trimmed();
    if (level.isEmpty())
        return WordTable::kLevelBlank;
    bool ok = false;
    const int number = level.toInt(&ok, 10);
    Q_UNUSED(number);
    // " 3" trims to "3" and parses, so it gets kLevelNumber rather than 3. "12" also gives
    // kLevelNumber, while "3a" fails to parse and gives kLevelText.
    return ok ? WordTable::kLevelNumber : WordTable::kLevelText;
}

qint8 levelCodeOf(Span cell, TextFile::Encoding encoding)
{
    if (cell.size == 0)
        return WordTable::kLevelBlank;
    // An ASCII digit is one byte in both encodings, so the raw byte gives the same code as the
    // QString version without decoding.
    if (cell.size == 1 && cell.data[0] >= '0' && cell.data[0] <= '9')
        return static_cast<qint8>(cell.data[0] - '0');
    return levelCodeOf(decode(cell, encoding));
}

bool blank(Span cell, TextFile::Encoding encoding)
{
    if (cell.size == 0)
        return true;
    // A printable ASCII first byte is not a blank; anything else is decoded.
    const auto first = static_cast<unsigned char>(cell.data[0]);
    // A printable ASCII first byte cannot be trimmed away, so the cell is not blank. A leading
    // space or a non-ASCII byte may start a run of blanks, so the cell is decoded and trimmed.
    if (first > 0x20 && first < 0x80)
        return false;
    return decode(cell, encoding).trimmed().isEmpty();
}

} // namespace

QString WordTable::Sheet::line(const Row &r) const
{
    // A negative start indexes the edits vector: -1 is edits[0], -2 is edits[1].
    if (r.start < 0)
        return edits[static_cast<size_t>(-r.start - 1)];
    return decode({bytes.constData() + r.start, r.length}, encoding);
}

QString WordTable::Sheet::field(const Row &r, int col) const
{
    if (r.start < 0)
        return fieldOf(edits[static_cast<size_t>(-r.start - 1)], col).toString();
    // Only the field's own bytes are decoded, not the whole line.
    return decode(fieldSpan({bytes.constData() + r.start, r.length}, col), encoding);
}

void WordTable::Sheet::resize(size_t n)
{
    rows.resize(n);
    // Added rows are default Rows with start 0 and length 0, so they read as empty lines with a
    // blank word and a blank level until setLine gives them text.
    levels.resize(n, kLevelBlank);
}

void WordTable::Sheet::setLine(size_t index, QString text)
{
    Row &r = rows[index];
    // The flags are recomputed from the new text, so levelCodes and wordBlank stay in step with
    // every edit.
    r.wordBlank = fieldOf(text, 1).trimmed().isEmpty();
    levels[index] = levelCodeOf(fieldOf(text, 4));
    // A row edited before reuses its slot. A row still pointing into the bytes gets a new slot,
    // and its start becomes minus the new size, so the first edit gives start -1.
    if (r.start < 0) {
        edits[static_cast<size_t>(-r.start - 1)] = std::move(text);
    } else {
        edits.push_back(std::move(text));
        r.start = -static_cast<qsizetype>(edits.size());
        r.length = 0;
    }
}

// The table starts with one empty sheet, so cur() always has a sheet to return.
WordTable::WordTable() : m_sheets(1) {}

int WordTable::maxRow() const
{
    return static_cast<int>(cur().rows.size());
}

void WordTable::setMaxRow(int rows)
{
    // A negative count gives an empty sheet. The table is marked modified and views are reset even
    // when the count does not change.
    cur().resize(static_cast<size_t>(std::max(0, rows)));
    m_modified = true;
    changed();
    notifyReset();
}

QString WordTable::text(int row, int col) const
{
    if (row < 1 || row > maxRow() || col < 1)
        return {};
    const Sheet &sheet = cur();
    return sheet.field(sheet.rows[static_cast<size_t>(row - 1)], col);
}

QString WordTable::rowLine(int row) const
{
    if (row < 1 || row > maxRow())
        return {};
    const Sheet &sheet = cur();
    return sheet.line(sheet.rows[static_cast<size_t>(row - 1)]);
}

bool WordTable::wordBlank(int row) const
{
    // Rows outside the table count as blank.
    return row < 1 || row > maxRow() || cur().rows[static_cast<size_t>(row - 1)].wordBlank;
}

void WordTable::setText(int row, int col, const QString &t)
{
    if (row < 1 || col < 1)
        return;
    bool grew = false;
    if (row > maxRow()) {
        cur().resize(static_cast<size_t>(row));
        grew = true;
    }
    Sheet &sheet = cur();
    const size_t index = static_cast<size_t>(row - 1);
    const QString line = sheet.line(sheet.rows[index]);
    // Setting a cell to its current text changes nothing. An empty text that grew the table still
    // counts as a change, because rows were added; for example, setText(5, 1, "") on a three-row
    // table leaves five rows.
    if (fieldOf(line, col) == t && !(t.isEmpty() && grew))
        return;
    sheet.setLine(index, withField(line, col, t));
    m_modified = true;
    changed();
    // A change in the row count needs a full reset, so views do not get a row range in that case.
    if (grew)
        notifyReset();
    else
        notifyRows(row, row);
}

void WordTable::clearCells(int row1, int col1, int row2, int col2)
{
    Sheet &sheet = cur();
    // The block is clipped to the existing rows, so clearCells never adds rows.
    const int last = std::min(row2, maxRow());
    for (int r = std::max(1, row1); r <= last; ++r) {
        const size_t index = static_cast<size_t>(r - 1);
        QString line = sheet.line(sheet.rows[index]);
        bool cleared = false;
        for (int c = std::max(1, col1); c <= col2; ++c) {
            if (!fieldOf(line, c).isEmpty()) {
                line = withField(line, c, QString());
                cleared = true;
            }
        }
        // Only rows that held a non-empty cell in the block get a new line. Other rows stay byte
        // spans and are written back exactly as read.
        if (cleared)
            sheet.setLine(index, std::move(line));
    }
    // The table is marked modified and gets a new revision even when no cell was cleared.
    m_modified = true;
    changed();
    if (last >= row1)
        notifyRows(std::max(1, row1), last);
}

void WordTable::setActiveCell(int row, int col)
{
    // No bounds are checked here: text returns empty and setText ignores rows or columns below 1.
    m_activeRow = row;
    m_activeCol = col;
}

void WordTable::setSheet(int index)
{
    // An out-of-range index or the current sheet is ignored and takes no new revision.
    if (index >= 1 && index <= numSheets() && index - 1 != m_current) {
        m_current = index - 1;
        changed();
        notifyReset();
    }
}

QString WordTable::sheetName(int index) const
{
    if (index < 1 || index > numSheets())
        return {};
    return m_sheets[static_cast<size_t>(index - 1)].name;
}

void WordTable::setSheetName(int index, const QString &name)
{
    if (index >= 1 && index <= numSheets())
        m_sheets[static_cast<size_t>(index - 1)].name = name;
}

void WordTable::addSheets(int position, int count)
{
    // The position is clamped: 0 inserts in front, and anything past the end appends. If the
    // insert lands at or before the current sheet, m_current moves by count, so the same sheet
    // stays current; for example, two sheets inserted at position 2 while sheet 2 is current make
    // it sheet 4.
    const int at = std::clamp(position, 1, numSheets() + 1) - 1;
    m_sheets.insert(m_sheets.begin() + at, static_cast<size_t>(std::max(0, count)), Sheet{});
    if (at <= m_current && count > 0)
        m_current += count;
}

void WordTable::readBook(const QString &path, qint16 &type)
{
    Sheet sheet;
    {
        // The stamp of the very file read, so that a later save can tell
        // whether someone else replaced it since.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw TarvelError("700", {path});
        sheet.stamp = FileStamp::of(file);
        sheet.bytes = file.readAll();
        // A read error that shows up only after open also aborts the load, before the workbook is
        // touched.
        if (file.error() != QFileDevice::NoError)
            throw TarvelError("700", {path});
    }
    const char *const data = sheet.bytes.constData();
    const qsizetype size = sheet.bytes.size();
    static const QByteArray kUtf8Bom = TextFile::preamble(TextFile::Encoding::Utf8Bom);
    qsizetype pos = 0;
    // Row offsets still count from the start of bytes, but the first row begins after the mark.
    if (sheet.bytes.startsWith(kUtf8Bom)) {
        sheet.encoding = TextFile::Encoding::Utf8Bom;
        pos = kUtf8Bom.size();
    }
    // The number of newlines plus one is an upper bound on the row count. For example, "a\nb\n"
    // reserves 3 rows and fills 2.
    size_t lines = 1;
    for (const char *p = data + pos;; ++p, ++lines) {
        p = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(data + size - p)));
        if (!p)
            break;
    }
    sheet.rows.reserve(lines);
    sheet.levels.reserve(lines);
    // One pass: each line is found and its word and level cells looked at.
    sheet.finalNewline = false;
    while (pos < size) {
        const auto *nl = static_cast<const char *>(std::memchr(data + pos, '\n', static_cast<size_t>(size - pos)));
        const qsizetype end = nl ? nl - data : size;
        // A CR is dropped only when it sits directly before an LF. A lone CR stays part of the
        // line. The end > pos test keeps an empty line from looking at the byte before it.
        const qsizetype lineEnd = (nl && end > pos && data[end - 1] == '\r') ? end - 1 : end;
        const Span line{data + pos, lineEnd - pos};
        // Row length is a qint32, so a longer line makes the load fail rather than be cut short.
        if (line.size > std::numeric_limits<qint32>::max())
            throw TarvelError("700", {path});
        sheet.rows.push_back(Row{pos, static_cast<qint32>(line.size), blank(fieldSpan(line, 1), sheet.encoding)});
        sheet.levels.push_back(levelCodeOf(fieldSpan(line, 4), sheet.encoding));
        // After the loop this holds whether the last line ended with an LF. A final newline adds
        // no empty row, and an empty file gives no rows and false.
        sheet.finalNewline = nl != nullptr;
        pos = end + 1;
    }
    // The workbook is replaced only after the whole file has been read, so a throw above leaves
    // the old sheets and the current sheet as they were.
    m_sheets.clear();
    m_sheets.push_back(std::move(sheet));
    m_current = 0;
    m_modified = false;
    type = kTabText;
    changed();
    notifyReset();
}

void WordTable::writeBook(const QString &path, qint16 type) const
{
    Q_UNUSED(type);
    const Sheet &sheet = cur();
    QByteArray out = TextFile::preamble(sheet.encoding);
    // The estimate is the original bytes, plus two line-end bytes per row, plus two bytes per
    // character of each edited line.
    qsizetype estimate = sheet.bytes.size() + 2 * static_cast<qsizetype>(sheet.rows.size());
    for (const QString &e : sheet.edits)
        estimate += 2 * e.size();
    out.reserve(estimate + out.size());
    const size_t n = sheet.rows.size();
    for (size_t i = 0; i < n; ++i) {
        const Row &r = sheet.rows[i];
        // Rows as read are written as their bytes.
        if (r.start >= 0)
            out.append(sheet.bytes.constData() + r.start, r.length);
        else
            TextFile::appendLine(out, sheet.edits[static_cast<size_t>(-r.start - 1)], sheet.encoding);
        // CR LF goes between all rows and after the last one only when the read file ended with a
        // newline. So a file read with bare LF endings is written back with CR LF.
        if (i + 1 < n || sheet.finalNewline)
            out.append("\r\n", 2);
    }
    writeFileAtomically(path, out);
}

void WordTable::changed()
{
    // The counter is shared by every table and is atomic, so no two changes, even in different
    // tables, get the same revision.
    m_revision = ++g_revisions;
}

void WordTable::notifyRows(int first, int last) const
{
    // Both callbacks are optional; an unset one is skipped.
    if (onRowsChanged)
        onRowsChanged(first, last);
}

void WordTable::notifyReset() const
{
    if (onReset)
        onReset();
}

} // namespace tarvel
