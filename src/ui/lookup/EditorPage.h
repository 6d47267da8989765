#pragma once

#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tarvel {

class AppContext;
class Asker;
class DetailsDic;
class EntryListModel;
class InputListBox;
class WordTable;

// The entry editor page: goes through the words of the loaded word book and
// edits, for the shown word, its row of the book (word, phonetic,
// definition, level) and its details record. Save writes the changed parts
// back: the row and the book's file, the record and the details dictionary.
//
// The page owns its word list; it is rebuilt whenever the table is loaded,
// and the shown row is written only while it still holds the word it showed.
class EditorPage : public QWidget {
    Q_OBJECT
public:
    EditorPage(AppContext &ctx, Asker &asker, WordTable &table, DetailsDic &details, QWidget *parent = nullptr);
    ~EditorPage() override;

    // Opening the page: the book chooser gets the plan's books with the
    // current one (loaded when the table holds another), the list the
    // book's words; shows the entry of displayWord (the display's word, at
    // displayRow when that row holds it), or the first entry when it is
    // empty. Asks first about unsaved changes.
    void open(const QStringList &books, const QString &book, const QString &displayWord, int displayRow);

    // The table was loaded: the list is rebuilt (now when the page is shown,
    // else when it is opened) and a shown row of another book is no longer
    // editable.
    void bookLoaded();
    // Writes the word table to its book; throws TarvelError. Unset:
    // wordbook::saveDic.
    std::function<void()> saveBook;

    // Shows the selected entry, or the entry of the typed word, and the
    // details record of the typed word.
    void showSelected();
    void first();
    void previous();
    void next();
    void last();

    // Saves the changed parts after the confirmation; nothing is written
    // when any part holds text a stored file cannot keep. True when nothing
    // is left unsaved.
    bool save();
    // Leaving the page or quitting: asks to save changed fields; No puts the
    // shown entry back. False when a save was refused or failed: the changed
    // text stays.
    bool leave();

    bool wordModified() const;
    bool detailsModified() const;
    // The row whose cells the word fields show; 0 when none.
    int shownRow() const { return m_shownRow; }
    int selectedEntry() const;

    // The phonetic fields take the typeface of the display's phonetics.
    void setPhoneticFont(const QFont &font);

Q_SIGNALS:
    // The user chose another book: make it the plan's book and load it.
    void bookChosen(const QString &book);
    // A row of the table was written and the book saved.
    void rowSaved(int row);

private:
    void buildControls();
    void ensureEntries();
    void chooseBook(const QString &book);
    // Empties the fields and shows entry (none for -1) and the details
    // record of word.
    void showEntry(int entry, const QString &word);
    int findEntry(const QString &word) const;
    // The shown row is in the loaded book and still holds the word it showed.
    bool rowStillShown() const;
    void emptyFields();
    void setWordEditable(bool editable);
    void navigatorEditBar();
    void clearWordMarks();
    void clearDetailsMarks();
    // Why the changed parts cannot be written as they are; empty when they can.
    QString refusal(bool word, bool details) const;
    enum class SaveResult { Nothing, Saved, Declined, Failed };
    SaveResult saveChanges();
    bool saveWord();
    bool saveDetails();

    AppContext &m_ctx;
    Asker &m_asker;
    WordTable &m_table;
    DetailsDic &m_details;
    EntryListModel *m_entries = nullptr;
    bool m_entriesStale = true;

    QComboBox *m_findDic = nullptr;
    InputListBox *m_box = nullptr;
    QLineEdit *m_simWord = nullptr;
    QLineEdit *m_simYinbiao = nullptr;
    QLineEdit *m_simShiyi = nullptr;
    QComboBox *m_level = nullptr;
    bool m_levelMarked = false;
    QLabel *m_editIdx = nullptr;
    QLineEdit *m_itemE = nullptr;
    QLineEdit *m_zmYinbiao = nullptr;
    QLineEdit *m_shiYiC = nullptr;
    QLineEdit *m_shiYiE = nullptr;
    QLineEdit *m_syno = nullptr;
    QLineEdit *m_an = nullptr;
    QLineEdit *m_leibi = nullptr;
    QPlainTextEdit *m_samples = nullptr;
    QAction *m_first = nullptr;
    QAction *m_pre = nullptr;
    QAction *m_next = nullptr;
    QAction *m_last = nullptr;
    QAction *m_save = nullptr;

    // What the word fields were filled from: the row, its word then, and
    // the book's file.
    int m_shownRow = 0;
    QString m_shownWord;
    QString m_shownPath;
    // The word whose details record is shown.
    QString m_detailsWord;
};

} // namespace tarvel
