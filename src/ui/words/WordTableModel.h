#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QStringList>

#include <array>
#include <optional>

namespace tarvel {

class WordTable;

// Shows the word table's current sheet in a view: four columns, rows from 1,
// each cell's full text also as its tool tip. Edits made in the view go into
// the table, except a text a book file cannot hold in one cell (a tab or a
// line break, typed, pasted or dropped into the cell's editor): the cell
// keeps its text and cellRefused reports it.
class WordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 4;

    explicit WordTableModel(WordTable &table, QObject *parent = nullptr);
    ~WordTableModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The column headings: word, phonetic, definition, level.
    void setHeadings(const QStringList &headings);

    // Font of a column (1 to 3) for rows 1 to lastRow; nullopt: the view's.
    void setColumnFont(int column, std::optional<QFont> font, int lastRow);

Q_SIGNALS:
    void cellRefused(const QString &text);

private:
    WordTable &m_table;
    std::array<std::optional<QFont>, kColumns> m_fonts;
    std::array<int, kColumns> m_fontRows{};
    QStringList m_headings;
};

} // namespace tarvel
