#pragma once

#include "core/base/FileStamp.h"
#include "core/base/TextFile.h"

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
// theirs is set. Rows read from a file stay spans of the file's bytes until
// they are edited and are decoded a cell at a time when read: a load costs one
// pass over the bytes and no more memory than the file and a few bytes a row.
// Edited rows live in a side table as text of their own.
//
// Beside the rows the table keeps what the player and the book's information
// ask of every row: its level cell as a small code and whether its word is
// blank, updated on load and on every edit.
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
    QString rowLine(int row) const;

    // Level cell (column 4) codes: a level that is one digit and nothing else
    // is that digit; the others are these.
    static constexpr qint8 kLevelBlank = -1;  // empty, or blanks only
    static constexpr qint8 kLevelText = 10;   // not a whole number
    static constexpr qint8 kLevelNumber = 11; // any other whole number ("12", " 3", "03")
    // The code of each row's level cell, row r at index r - 1.
    const std::vector<qint8> &levelCodes() const { return cur().levels; }
    // Whether the row's word (column 1) is empty or blanks only.
    bool wordBlank(int row) const;
    // Changes with every change of the current sheet's cells and with a
    // switch of sheet; never the same for two different contents in one run.
    quint64 revision() const { return m_revision; }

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
    // Naming the sheet's file keeps the stamp of the file just read; moving
    // it to another file forgets it.
    void setFilePath(const QString &path)
    {
        if (!cur().filePath.isEmpty() && path != cur().filePath)
            cur().stamp = FileStamp();
        cur().filePath = path;
    }
    // The file's stamp when the current sheet was read from it or last
    // written to it; none for a sheet that was neither.
    FileStamp fileStamp() const { return cur().stamp; }
    void setFileStamp(const FileStamp &stamp) { cur().stamp = stamp; }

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
    // A row: a span of the sheet's bytes (start >= 0), or the text of its own
    // at edits[-start - 1].
    struct Row {
        qsizetype start = 0;
        qint32 length = 0;
        bool wordBlank = true;
    };
    struct Sheet {
        QString name;
        QByteArray bytes;
        std::vector<Row> rows;
        std::vector<qint8> levels;
        std::vector<QString> edits;
        TextFile::Encoding encoding = TextFile::Encoding::Cp936;
        bool finalNewline = true;
        QString filePath;
        FileStamp stamp;

        QString line(const Row &r) const;
        QString field(const Row &r, int col) const;
        void resize(size_t n);
        // Stores a row's new line and its codes.
        void setLine(size_t index, QString line);
    };
    Sheet &cur() { return m_sheets[static_cast<size_t>(m_current)]; }
    const Sheet &cur() const { return m_sheets[static_cast<size_t>(m_current)]; }
    void notifyRows(int first, int last) const;
    void notifyReset() const;
    void changed();

    std::vector<Sheet> m_sheets;
    int m_current = 0;
    int m_activeRow = 1;
    int m_activeCol = 1;
    bool m_modified = false;
    quint64 m_revision = 0;
};

} // namespace tarvel
