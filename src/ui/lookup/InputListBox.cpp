/*
 * Shows a word table's non-blank words as a list and pairs it with an edit field, so picking an
 * entry fills the field. EntryListModel stores only row numbers and reads each word from column 1
 * of the table when the view asks. InputListBox keeps the list's selection and the field's text in
 * step, and emits entryChosen for clicks, activation, Enter and arrow-key steps.
 */
#include "ui/lookup/InputListBox.h"

#include "core/words/WordTable.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvel {

EntryListModel::EntryListModel(const WordTable &table, QObject *parent) : QAbstractListModel(parent), m_table(table)
{
}

void EntryListModel::rebuild()
{
    // Resetting before clearing lets attached views drop their indexes before the rows change.
    beginResetModel();
    m_rows.clear();
    const int rows = m_table.maxRow();
    // The clamp keeps a negative maxRow from turning into a huge size_t.
    m_rows.reserve(static_cast<size_t>(std::max(rows, 0)));
    // Rows are visited in ascending order, so m_rows stays sorted, which entryOf's binary search
    // relies on.
    for (int row = 1; row <= rows; ++row) {
        if (!m_table.wordBlank(row))
            m_rows.push_back(row);
    }
    endResetModel();
}

int EntryListModel::rowOf(int entry) const
{
    // Table rows start at 1, so 0 means no row; word() tests for it.
    return entry >= 0 && entry < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(entry)] : 0;
}

int EntryListModel::entryOf(int row) const
{
    // Example: with rows {2, 5, 9}, row 5 gives entry 1, while row 6 lands on 9, fails the
    // equality test and gives -1.
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), row);
    return it != m_rows.end() && *it == row ? static_cast<int>(it - m_rows.begin()) : -1;
}

QString EntryListModel::word(int entry) const
{
    const int row = rowOf(entry);
    return row > 0 ? m_table.text(row, 1) : QString();
}

int EntryListModel::rowCount(const QModelIndex &parent) const
{
    // The model is flat, so any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant EntryListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return word(index.row());
}

InputListBox::InputListBox(QWidget *parent) : QWidget(parent), m_edit(new QLineEdit), m_list(new QListView)
{
    setObjectName(QStringLiteral("InputListBox"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit);
    layout->addWidget(m_list, 1);
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The filter sees Up and Down before the field itself handles them.
    m_edit->installEventFilter(this);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        // Selecting first puts the entry's text in the field before entryChosen listeners read it.
        setCurrentIndex(index.row());
        Q_EMIT entryChosen();
    });
    connect(m_list, &QListView::activated, this, [this](const QModelIndex &index) {
        setCurrentIndex(index.row());
        Q_EMIT entryChosen();
    });
    connect(m_edit, &QLineEdit::returnPressed, this, &InputListBox::entryChosen);
}

void InputListBox::setModel(QAbstractItemModel *model)
{
    m_list->setModel(model);
}

QString InputListBox::promptText() const
{
    return m_edit->placeholderText();
}

void InputListBox::setPromptText(const QString &text)
{
    m_edit->setPlaceholderText(text);
}

int InputListBox::currentIndex() const
{
    const QModelIndex index = m_list->currentIndex();
    // A current index can remain after the selection is cleared, so only a selected one counts.
    return index.isValid() && m_list->selectionModel()->isSelected(index) ? index.row() : -1;
}

void InputListBox::setCurrentIndex(int index)
{
    QAbstractItemModel *model = m_list->model();
    // Clearing both the selection and the current index makes currentIndex() report -1.
    if (!model || index < 0 || index >= model->rowCount()) {
        m_list->clearSelection();
        m_list->setCurrentIndex({});
        return;
    }
    const QModelIndex at = model->index(index, 0);
    m_list->setCurrentIndex(at);
    m_list->selectionModel()->select(at, QItemSelectionModel::ClearAndSelect);
    m_list->scrollTo(at);
    m_edit->setText(at.data().toString());
}

void InputListBox::setTypedText(const QString &text)
{
    setCurrentIndex(-1);
    m_edit->setText(text);
}

QString InputListBox::typedText() const
{
    return m_edit->text();
}

int InputListBox::count() const
{
    return m_list->model() ? m_list->model()->rowCount() : 0;
}

bool InputListBox::eventFilter(QObject *watched, QEvent *event)
{
    // Up and Down in the field step through the list.
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && count() > 0) {
            const int current = currentIndex();
            // With nothing selected (-1), Down gives min(0, count-1) = 0 and Up gives max(-2, 0) =
            // 0; at either end the step stays put.
            const int next = key == Qt::Key_Down ? std::min(current + 1, count() - 1) : std::max(current - 1, 0);
            setCurrentIndex(next);
            m_edit->selectAll();
            Q_EMIT entryChosen();
            // Returning true consumes the key so the field never sees it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tarvel
