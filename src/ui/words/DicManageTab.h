#pragma once

#include "core/words/DicCatalogue.h"
#include "ui/base/Page.h"

#include <QWidget>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace tarvel {

class AppContext;
class Asker;

// Dictionary management (options page): the installed and the searched
// lists with their marks, the move and select-all buttons, and apply.
class DicManageTab : public QWidget {
    Q_OBJECT
public:
    explicit DicManageTab(AppContext &ctx, Asker &asker, QWidget *parent = nullptr);

    // The lists as shown, in display order with their marks.
    QList<CatalogueItem> installedItems() const;
    QList<CatalogueItem> searchedItems() const;

    // Builds both lists from Setup.ini.
    void buildLists();
    // Takes in the dictionaries added to the catalogue since the lists were
    // built, keeping the marks and order not applied yet. Returns the names
    // added.
    QStringList addNewDics();
    void applyDictionaries();
    void checkAll();
    void moveToTop();
    void moveUp();
    void moveDown();
    void moveToBottom();
    void enableInstalledList();
    void enableSearchedList();

Q_SIGNALS:
    // Apply shows the display page first.
    void pageRequested(tarvel::Page page);
    // Applied: the checked installed names, for the plan's dictionary box.
    void installedApplied(const QStringList &names);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyMove(int (*move)(QList<CatalogueItem> &, int));
    static QList<CatalogueItem> items(const QListWidget *list);
    static void fill(QListWidget *list, const QList<CatalogueItem> &items);
    // fill, the selected name staying selected.
    static void refill(QListWidget *list, const QList<CatalogueItem> &items);

    AppContext &m_ctx;
    Asker &m_asker;
    QGroupBox *m_installedGroup;
    QGroupBox *m_searchedGroup;
    QListWidget *m_installed;
    QListWidget *m_searched;
};

} // namespace tarvel
