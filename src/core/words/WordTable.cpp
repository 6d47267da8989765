#include "core/words/WordTable.h"

#include "core/app/TarvelError.h"

namespace tarvel {
namespace {

// Field col (from 1) of a tab-separated line.
QStringView field(QStringView line, int col)
{
    qsizetype start = 0;
    for (int c = 1; c < col; ++c) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'), start);
        if (tab < 0)
            return {};
        start = tab + 1;
    }
    const qsizetype tab = line.indexOf(QLatin1Char('\t'), start);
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
    return fields.join(QLatin1Char('\t'));
}

} // namespace

WordTable::WordTable() : m_sheets(1) {}

int WordTable::maxRow() const
{
    return static_cast<int>(cur().rows.size());
}

void WordTable::setMaxRow(int rows)
{
    cur().rows.resize(static_cast<size_t>(std::max(0, rows)));
    m_modified = true;
    notifyReset();
}

QString WordTable::text(int row, int col) const
{
    if (row < 1 || row > maxRow() || col < 1)
        return {};
    return field(rowLine(row), col).toString();
}

QStringView WordTable::rowLine(int row) const
{
    if (row < 1 || row > maxRow())
        return {};
    const Sheet &sheet = cur();
    return sheet.line(sheet.rows[static_cast<size_t>(row - 1)]);
}

void WordTable::setText(int row, int col, const QString &t)
{
    if (row < 1 || col < 1)
        return;
    bool grew = false;
    if (row > maxRow()) {
        cur().rows.resize(static_cast<size_t>(row));
        grew = true;
    }
    Sheet &sheet = cur();
    Row &r = sheet.rows[static_cast<size_t>(row - 1)];
    const QStringView line = sheet.line(r);
    if (field(line, col) == t && !(t.isEmpty() && grew))
        return;
    r.own = withField(line, col, t);
    r.start = -1;
    m_modified = true;
    if (grew)
        notifyReset();
    else
        notifyRows(row, row);
}

void WordTable::clearCells(int row1, int col1, int row2, int col2)
{
    const int last = std::min(row2, maxRow());
    for (int r = std::max(1, row1); r <= last; ++r) {
        for (int c = std::max(1, col1); c <= col2; ++c) {
            if (!field(rowLine(r), c).isEmpty()) {
                Row &row = cur().rows[static_cast<size_t>(r - 1)];
                row.own = withField(rowLine(r), c, QString());
                row.start = -1;
            }
        }
    }
    m_modified = true;
    if (last >= row1)
        notifyRows(std::max(1, row1), last);
}

void WordTable::setActiveCell(int row, int col)
{
    m_activeRow = row;
    m_activeCol = col;
}

void WordTable::setSheet(int index)
{
    if (index >= 1 && index <= numSheets() && index - 1 != m_current) {
        m_current = index - 1;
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
    const int at = std::clamp(position, 1, numSheets() + 1) - 1;
    m_sheets.insert(m_sheets.begin() + at, static_cast<size_t>(std::max(0, count)), Sheet{});
    if (at <= m_current && count > 0)
        m_current += count;
}

void WordTable::readBook(const QString &path, qint16 &type)
{
    Sheet sheet;
    sheet.text = TextFile::decode(readFileBytes(path), sheet.encoding);
    sheet.rows.reserve(static_cast<size_t>(sheet.text.count(QLatin1Char('\n')) + 1));
    sheet.finalNewline = TextFile::splitLines(sheet.text, [&](qsizetype start, qsizetype length) {
        sheet.rows.push_back(Row{start, length, QString()});
    });
    m_sheets.clear();
    m_sheets.push_back(std::move(sheet));
    m_current = 0;
    m_modified = false;
    type = kTabText;
    notifyReset();
}

void WordTable::writeBook(const QString &path, qint16 type) const
{
    Q_UNUSED(type);
    const Sheet &sheet = cur();
    QByteArray out = TextFile::preamble(sheet.encoding);
    out.reserve(sheet.text.size() * 2 + out.size());
    const size_t n = sheet.rows.size();
    for (size_t i = 0; i < n; ++i) {
        TextFile::appendLine(out, sheet.line(sheet.rows[i]), sheet.encoding);
        if (i + 1 < n || sheet.finalNewline)
            out.append("\r\n", 2);
    }
    writeFileAtomically(path, out);
}

void WordTable::notifyRows(int first, int last) const
{
    if (onRowsChanged)
        onRowsChanged(first, last);
}

void WordTable::notifyReset() const
{
    if (onReset)
        onReset();
}

} // namespace tarvel
