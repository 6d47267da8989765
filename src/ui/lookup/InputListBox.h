#pragma once

#include <QAbstractListModel>
#include <QWidget>

#include <vector>

class QLineEdit;
class QListView;

namespace tarvel {

class WordTable;

// The words of a book as list entries: entry i shows column 1 of rows[i],
// read from the table when the view asks for it, so a book of any size
// costs one row number per entry.
class EntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit EntryListModel(const WordTable &table, QObject *parent = nullptr);

    // Every row from 1 to maxRow whose word is not blank.
    void rebuild();
    const std::vector<int> &rows() const { return m_rows; }
    int rowOf(int entry) const;
    // The entry of a table row, or -1 when the row is not listed.
    int entryOf(int row) const;
    QString word(int entry) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const WordTable &m_table;
    std::vector<int> m_rows;
};

// An edit field above an always-open list: the field takes a typed word,
// the list shows the entries and selecting one puts its text into the
// field. The language file's text is the field's prompt.
class InputListBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ promptText WRITE setPromptText)
public:
    explicit InputListBox(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model);
    QLineEdit *edit() const { return m_edit; }
    QListView *list() const { return m_list; }

    QString promptText() const;
    void setPromptText(const QString &text);

    // The selected entry, or -1.
    int currentIndex() const;
    // Selects the entry (none for -1) and puts its text into the field.
    void setCurrentIndex(int index);
    // Puts text into the field and selects no entry.
    void setTypedText(const QString &text);
    QString typedText() const;
    int count() const;

Q_SIGNALS:
    // The user clicked an entry, pressed Enter in the field, or stepped with
    // the arrow keys in the field.
    void entryChosen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_edit;
    QListView *m_list;
};

} // namespace tarvel
