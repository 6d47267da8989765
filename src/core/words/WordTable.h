#pragma once

#include "core/app/TextFile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tarvel {

// The word table: a workbook of text-cell sheets, rows and columns counted
// from 1. Sheet 1 holds the current word book, one word per row: word,
// phonetic transcription, definition, level.
//
// A row is kept as its line of the tab-separated book file and cells are
// fields of that line, so rows with fewer or more than four fields, empty
// lines and very long lines are written back exactly as read until a cell of
// theirs is set. Rows read from a file stay views into its decoded text until
// they are edited, so a load costs little more than decoding the file.
class WordTable {
public:
    // File type code of the tab-separated text form; other codes read and
    // write the same form.
    static constexpr qint16 kTabText = 4;

    WordTable();

    // --- cells of the current sheet
    int maxRow() const;
    void setMaxRow(int rows);
    int minRow() const { return 1; }
    // Text of a cell; empty outside the table.
    QString text(int row, int col) const;
    // Sets a cell; rows past maxRow are added.
    void setText(int row, int col, const QString &text);
    // Empties the cells of the block (rows and columns inclusive).
    void clearCells(int row1, int col1, int row2, int col2);
    // The whole line of a row as it will be written.
    QStringView rowLine(int row) const;

    // --- active cell, as the grid's SetActiveCell/Text pair
    void setActiveCell(int row, int col);
    QString activeText() const { return text(m_activeRow, m_activeCol); }
    void setActiveText(const QString &t) { setText(m_activeRow, m_activeCol, t); }

    // --- sheets (names live only in memory)
    int numSheets() const { return static_cast<int>(m_sheets.size()); }
    int sheet() const { return m_current + 1; }
    void setSheet(int index);
    QString sheetName(int index) const;
    void setSheetName(int index, const QString &name);
    void addSheets(int position, int count);

    // The file the current sheet belongs to: set by whoever loaded or created
    // it, empty for a sheet no file was read into (readBook starts a sheet
    // without one).
    QString filePath() const { return cur().filePath; }
    void setFilePath(const QString &path) { cur().filePath = path; }

    bool modified() const { return m_modified; }
    void setModified(bool m) { m_modified = m; }

    // Replaces the whole workbook with the file; throws TarvelError and keeps
    // the current content when the file cannot be read.
    void readBook(const QString &path, qint16 &type);
    // Writes the current sheet to the file, atomically; throws TarvelError.
    void writeBook(const QString &path, qint16 type) const;

    // Notifications for views: rows changed (inclusive), or everything.
    std::function<void(int firstRow, int lastRow)> onRowsChanged;
    std::function<void()> onReset;

private:
    // A row: a view into the sheet's text (start >= 0) or a line of its own.
    struct Row {
        qsizetype start = -1;
        qsizetype length = 0;
        QString own;
    };
    struct Sheet {
        QString name;
        QString text;
        std::vector<Row> rows;
        TextFile::Encoding encoding = TextFile::Encoding::Cp936;
        bool finalNewline = true;
        QString filePath;

        QStringView line(const Row &r) const
        {
            return r.start >= 0 ? QStringView(text).mid(r.start, r.length) : QStringView(r.own);
        }
    };
    Sheet &cur() { return m_sheets[static_cast<size_t>(m_current)]; }
    const Sheet &cur() const { return m_sheets[static_cast<size_t>(m_current)]; }
    void notifyRows(int first, int last) const;
    void notifyReset() const;

    std::vector<Sheet> m_sheets;
    int m_current = 0;
    int m_activeRow = 1;
    int m_activeCol = 1;
    bool m_modified = false;
};

} // namespace tarvel
