#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;

namespace tarvel {

class AppContext;
class Asker;
class DicManageTab;
class PlanPage;
class WordTable;
namespace study {
class StudySession;
}

// Switching the current word book through the catalogue, and what follows a
// load: the session's book, place and bounds, and the plan page's lists.
class CatalogueController : public QObject {
    Q_OBJECT
public:
    CatalogueController(AppContext &ctx, Asker &asker, WordTable &table, study::StudySession &session, PlanPage &plan,
                        DicManageTab &tab, QWidget *parent);

    // Window setup: the book chooser lists every catalogue name, both check
    // lists are built.
    void fillLists();
    // Books were added to the catalogue (an import, an export): the lists and
    // the book chooser take them in; marks and order changed on the
    // dictionaries page and not applied yet stay as shown.
    void addNewBooks();

    // The user chose a book by its name: the loaded book is left (see
    // leaveBook), the chosen one loaded and the plan takes up its place in
    // it. A name without a catalogue entry (one being typed) switches nothing.
    void switchBook(const QString &book);
    // Leaves the loaded book before another is loaded: saves it or asks.
    // False: the user stays in it. Unset: the book is left as it is.
    std::function<bool()> leaveBook;
    void applyBookInformation();
    // The dictionary box's items, its text kept.
    void setBookNames(const QStringList &names);

Q_SIGNALS:
    // Another book was chosen: the main window loads the plan's default book
    // into the word table before the lists are built from it.
    void bookChosen();
    // Another book is loaded and the plan stands at its place in it.
    void bookSwitched();

private:
    AppContext &m_ctx;
    Asker &m_asker;
    WordTable &m_table;
    study::StudySession &m_session;
    PlanPage &m_plan;
    DicManageTab &m_tab;
    QWidget *m_parent;
};

} // namespace tarvel
