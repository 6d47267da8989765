#pragma once

#include "core/words/DicCatalogue.h"

#include <QObject>

#include <functional>
#include <optional>

class QWidget;

namespace tarvel {

class AppContext;
class Asker;
namespace lookup {
class WordBookShelf;
}
class ProgressWindow;
class WordTable;

// The File menu's import of a word list: asks for the new dictionary's
// name, the list file and the book's file name, makes the book from the
// list's lines in front of the loaded one, registers it and, when the user
// agrees, fills in each word's phonetic transcription and definition from
// the searched dictionaries with the progress window showing.
class WordListImportAction : public QObject {
    Q_OBJECT
public:
    // searched: the searched dictionaries in their current order and marks,
    // looked up as books of the shelf.
    WordListImportAction(AppContext &ctx, Asker &asker, WordTable &table, lookup::WordBookShelf &books,
                         std::function<QList<CatalogueItem>()> searched, ProgressWindow &progress,
                         QWidget *parent);

    // The whole command; errors and refusals are shown, nothing half-made stays.
    void importWordList();

    // Leaves the loaded book before the new one takes its place: saves it
    // or asks; false: the user stays and nothing is made. Unset: the book
    // is saved when it has changes.
    std::function<bool()> leaveBook;
    // The new book's file was written (its path).
    std::function<void(const QString &path)> bookWritten;

Q_SIGNALS:
    // The word table should show: the import is about to fill it.
    void wordTableRequested();
    // A new book was made and is the table's current sheet.
    void bookImported(const QString &dicName);

private:
    std::optional<QString> ask(const char *caption, const char *prompt, const char *proposed);
    void run();

    AppContext &m_ctx;
    Asker &m_asker;
    WordTable &m_table;
    lookup::WordBookShelf &m_books;
    std::function<QList<CatalogueItem>()> m_searched;
    ProgressWindow &m_progress;
    QWidget *m_parent;
};

} // namespace tarvel
