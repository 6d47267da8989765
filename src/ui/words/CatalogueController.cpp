/*
 * Keeps the plan page's book chooser in step with the catalogue and moves the study session to
 * another word book. Applying the dictionaries page forwards its checked installed names to the
 * chooser through setBookNames. A book chosen there runs switchBook, which leaves the loaded book,
 * records the new default and emits bookChosen. It then reads levels and bounds from the word
 * table, restores the saved place and emits bookSwitched.
 */
#include "ui/words/CatalogueController.h"

#include "core/base/AppContext.h"
#include "core/study/BookSession.h"
#include "core/study/StudySession.h"
#include "core/words/DicCatalogue.h"
#include "core/words/WordBook.h"
#include "core/words/WordKeys.h"
#include "core/words/WordTable.h"
#include "ui/base/Asker.h"
#include "ui/study/PlanPage.h"
#include "ui/words/DicManageTab.h"


namespace tarvel {

CatalogueController::CatalogueController(AppContext &ctx, Asker &asker, WordTable &table, study::StudySession &session,
                                         PlanPage &plan, DicManageTab &tab, QWidget *parent)
    : QObject(parent), m_ctx(ctx), m_asker(asker), m_table(table), m_session(session), m_plan(plan), m_tab(tab), m_parent(parent)
{
    connect(&m_tab, &DicManageTab::installedApplied, this, &CatalogueController::setBookNames);
    connect(&m_plan, &PlanPage::bookChosenByUser, this, &CatalogueController::switchBook);
}

void CatalogueController::fillLists()
{
    m_plan.setBookNames(catalogue::dicNames(m_ctx));
    m_tab.buildLists();
}

void CatalogueController::addNewBooks()
{
    const QStringList added = m_tab.addNewDics();
    QStringList names = m_plan.bookNames();
    for (const QString &name : added) {
        if (!names.contains(name))
            names.append(name);
    }
    m_plan.setBookNames(names);
}

void CatalogueController::setBookNames(const QStringList &names)
{
    m_plan.setBookNames(names);
}

void CatalogueController::switchBook(const QString &book)
{
    // The steps run inside m_asker.guarded, so an error thrown by any of them ends the switch
    // part-way.
    m_asker.guarded(m_parent, [&] {
        const QString file = wordbook::getFileName(m_ctx, book);
        // An empty file name returns before leaveBook runs, so the loaded book is kept untouched.
        if (file.isEmpty())
            return;
        if (leaveBook && !leaveBook()) {
            // The user stays: the chooser names the loaded book again.
            m_plan.showBookName();
            return;
        }
        wordbook::setDefaultDic(m_ctx, book);
        m_session.setBookName(book);
        // bookChosen must come before applyBookInformation: its receivers load the chosen book
        // into m_table, which applyBookInformation then reads.
        Q_EMIT bookChosen();
        applyBookInformation();
        // The place is looked up in the plan ini by the book's file, not by its display name.
        m_session.setPlace(study::placeToResume(m_ctx.planIni(), file));
        Q_EMIT bookSwitched();
    });
}

void CatalogueController::applyBookInformation()
{
    // Bounds worked through: blankRow 10 gives 9 usable rows, blankRow 1 gives max(1, 0) = 1, and
    // blankRow 0 or below passes 0.
    const catalogue::BookInformation info = catalogue::bookInformation(m_table);
    // The lists show the current book's levels only, each once.
    m_plan.setLevels(info.levels);
    // The usable rows end above the blank one; without one the bounds stay.
    m_session.setUsableRows(info.blankRow > 0 ? std::max(1, info.blankRow - 1) : 0);
}

} // namespace tarvel
