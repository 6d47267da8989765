#include "ui/words/WordTableModel.h"

#include "core/words/WordBook.h"
#include "core/words/WordTable.h"
#include "ui/base/Widgets.h"

namespace tarvel {

namespace {

// text, or its start with an ellipsis when longer than max characters (a
// character outside the basic plane is never split).
QString shownText(const QString &text, qsizetype max)
{
    if (text.size() <= max)
        return text;
    qsizetype cut = max;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

} // namespace

WordTableModel::WordTableModel(WordTable &table, QObject *parent)
    : QAbstractTableModel(parent), m_table(table)
{
    m_table.onReset = [this] {
        beginResetModel();
        endResetModel();
    };
    m_table.onRowsChanged = [this](int first, int last) {
        Q_EMIT dataChanged(index(first - 1, 0), index(last - 1, kColumns - 1));
    };
}

WordTableModel::~WordTableModel()
{
    m_table.onReset = nullptr;
    m_table.onRowsChanged = nullptr;
}

int WordTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.maxRow();
}

int WordTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant WordTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::EditRole)
        return m_table.text(index.row() + 1, index.column() + 1);
    // The view measures and lays out all it is given: a cell shows no more
    // than fits a screen, however long its text.
    if (role == Qt::DisplayRole)
        return shownText(m_table.text(index.row() + 1, index.column() + 1), kMaxShownLength);
    if (role == Qt::ToolTipRole) {
        // A cut text is read in its tool tip, as typed; an empty cell has none.
        const QString text = m_table.text(index.row() + 1, index.column() + 1);
        return text.isEmpty() ? QVariant() : QVariant(widgets::plainText(shownText(text, kMaxTipLength)));
    }
    if (role == Qt::FontRole) {
        const auto col = static_cast<size_t>(index.column());
        if (m_fonts[col] && index.row() + 1 <= m_fontRows[col])
            return *m_fonts[col];
    }
    return {};
}

bool WordTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    // Every way text reaches a cell from the view ends here.
    if (!wordbook::storableCell(text)) {
        Q_EMIT cellRefused(text);
        return false;
    }
    m_table.setText(index.row() + 1, index.column() + 1, text);
    return true;
}

Qt::ItemFlags WordTableModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant WordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return m_headings.value(section);
}

void WordTableModel::setHeadings(const QStringList &headings)
{
    m_headings = headings;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

void WordTableModel::setColumnFont(int column, std::optional<QFont> font, int lastRow)
{
    if (column < 1 || column > kColumns)
        return;
    const auto col = static_cast<size_t>(column - 1);
    m_fonts[col] = std::move(font);
    m_fontRows[col] = lastRow;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, column - 1), index(rowCount() - 1, column - 1), {Qt::FontRole});
}

} // namespace tarvel
