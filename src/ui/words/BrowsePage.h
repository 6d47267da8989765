#pragma once

#include <QWidget>

class QTableView;

namespace tarvel {

class AppContext;
class Asker;
class WordTable;
class WordTableModel;

// The word book browse page: the word table in a grid.
class BrowsePage : public QWidget {
    Q_OBJECT
public:
    BrowsePage(AppContext &ctx, Asker &asker, WordTable &table, QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }

    // Fits the column widths to their contents (after each load).
    void autoFitColumns();
    // Gives columns 1 to 3, rows 1 to lastRow, the display fonts at size 12.
    void applyDisplayFonts(int lastRow);
    // Selects a row of the book (rows count from 1) in the grid.
    void highlightRow(int row);

private:
    AppContext &m_ctx;
    Asker &m_asker;
    WordTableModel *m_model;
    QTableView *m_grid;
};

} // namespace tarvel
