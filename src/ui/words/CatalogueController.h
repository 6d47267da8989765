#pragma once

#include <QObject>
#include <QStringList>

class QWidget;

namespace tarvel {

class AppContext;
class DicManageTab;
class PlanPage;
class WordTable;

// Switching the current word book through the catalogue, and what follows a
// load: the level lists, the range maxima and the editor's word list. The
// plan page's book chooser, level list and ranges are set through the page;
// the editor's lists are told through wordsListed and levelsListed.
class CatalogueController : public QObject {
    Q_OBJECT
public:
    CatalogueController(AppContext &ctx, WordTable &table, PlanPage &plan, DicManageTab &tab,
                        QWidget *parent);

    // Window setup: the book chooser lists every catalogue name, both check
    // lists are built.
    void SetMainWinCatalogue();

    // The user chose a book in the plan's chooser.
    void choosedicChange();
    void GetDicInformation();
    void LoadDefaultDicWord();
    // The dictionary box's items, its text kept.
    void setChooseDicItems(const QStringList &names);

Q_SIGNALS:
    // Another book was chosen: the main window loads the plan's default book
    // into the word table before the lists are built from it.
    void bookChosen();
    // The current book's levels, each once, and its words (for the editor).
    void levelsListed(const QStringList &levels);
    void wordsListed(const QStringList &words);

private:
    AppContext &m_ctx;
    WordTable &m_table;
    PlanPage &m_plan;
    DicManageTab &m_tab;
    QWidget *m_parent;
};

} // namespace tarvel
