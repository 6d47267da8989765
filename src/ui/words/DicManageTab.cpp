/*
 * Shows two check lists of dictionaries, installed and searched, filled from the catalogue.
 * Reordering and checking change only the widgets until apply reads them back through items and
 * passes them to catalogue::applyDics. Moving the mouse over a list, its group box or its viewport
 * enables that list and disables the other. Because applyMove and checkAll skip disabled lists,
 * the shared buttons act on one list only. addNewDics merges newly catalogued names through
 * refill, which keeps the current item and its selection.
 */
#include "ui/words/DicManageTab.h"

#include "core/base/AppContext.h"
#include "ui/base/Asker.h"
#include "ui/base/Widgets.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvel {
namespace {

// Single selection gives the move buttons one row to act on. Mouse tracking makes MouseMove reach
// the event filter without a button held.
QListWidget *checkList(const char *name)
{
    auto *list = widgets::named(new QListWidget, name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMouseTracking(true);
    return list;
}

} // namespace

DicManageTab::DicManageTab(AppContext &ctx, Asker &asker, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_asker(asker)
    , m_installedGroup(new QGroupBox(QStringLiteral(u"已安装词库")))
    , m_searchedGroup(new QGroupBox(QStringLiteral(u"查询时使用的词库")))
    , m_installed(checkList("DicInstalled"))
    , m_searched(checkList("DicSearched"))
{
    setObjectName(QStringLiteral("TabSheet10"));
    m_installedGroup->setObjectName(QStringLiteral("GroupBox12"));
    m_searchedGroup->setObjectName(QStringLiteral("GroupBox13"));
    (new QVBoxLayout(m_installedGroup))->addWidget(m_installed);
    (new QVBoxLayout(m_searchedGroup))->addWidget(m_searched);

    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    // Each row pairs a button with a member-function pointer. The lambda below calls that pointer
    // on this, so adding a button needs only another row here.
    const struct {
        const char *name;
        const char16_t *caption;
        void (DicManageTab::*handler)();
    } defs[] = {
        {"btnMoveTop", u"最上", &DicManageTab::moveToTop},
        {"btnMoveUp", u"上移", &DicManageTab::moveUp},
        {"btnMoveDown", u"下移", &DicManageTab::moveDown},
        {"btnMoveBottom", u"最下", &DicManageTab::moveToBottom},
        {"btnSelectAll", u"全选", &DicManageTab::checkAll},
    };
    for (const auto &d : defs) {
        QPushButton *b = widgets::named(new QPushButton(QString::fromUtf16(d.caption), this), d.name);
        // The handler is captured by value because defs is local to the constructor and is gone
        // when a button is clicked.
        connect(b, &QPushButton::clicked, this, [this, h = d.handler] { (this->*h)(); });
        buttons->addWidget(b);
    }
    buttons->addStretch();

    QPushButton *apply = widgets::named(new QPushButton(QStringLiteral(u"应用"), this), "btnApplyDic");
    connect(apply, &QPushButton::clicked, this, [this] { applyDictionaries(); });

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_installedGroup, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addWidget(m_searchedGroup, 0, 2);
    grid->addWidget(apply, 1, 1);

    // Item areas deliver mouse events to the viewport, not to the list itself, so the viewports
    // are filtered as well.
    for (QWidget *w : {static_cast<QWidget *>(m_installedGroup), static_cast<QWidget *>(m_searchedGroup),
                       static_cast<QWidget *>(m_installed), static_cast<QWidget *>(m_searched),
                       m_installed->viewport(), m_searched->viewport()}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

// Rows are read in display order. Any state other than Qt::Checked, partial included, counts as
// unchecked.
QList<CatalogueItem> DicManageTab::items(const QListWidget *list)
{
    QList<CatalogueItem> out;
    for (int i = 0; i < list->count(); ++i)
        out.append({list->item(i)->text(), list->item(i)->checkState() == Qt::Checked});
    return out;
}

// clear deletes the old items. The new ones can be checked and selected but not edited in place.
void DicManageTab::fill(QListWidget *list, const QList<CatalogueItem> &items)
{
    list->clear();
    for (const CatalogueItem &c : items) {
        auto *item = new QListWidgetItem(c.name, list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(c.checked ? Qt::Checked : Qt::Unchecked);
    }
}

void DicManageTab::refill(QListWidget *list, const QList<CatalogueItem> &items)
{
    // The name and selection are copied before fill because clear deletes the current item. After
    // that current is only tested against null, never read.
    const QListWidgetItem *current = list->currentItem();
    const QString name = current ? current->text() : QString();
    const bool selected = current && current->isSelected();
    fill(list, items);
    if (!current)
        return;
    // The first exact match takes the old current item's place. If the name is gone, nothing is
    // made current.
    const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty()) {
        list->setCurrentItem(found.first());
        found.first()->setSelected(selected);
    }
}

QList<CatalogueItem> DicManageTab::installedItems() const
{
    return items(m_installed);
}

QList<CatalogueItem> DicManageTab::searchedItems() const
{
    return items(m_searched);
}

void DicManageTab::buildLists()
{
    fill(m_installed, catalogue::installedDics(m_ctx));
    fill(m_searched, catalogue::searchedDics(m_ctx));
}

QStringList DicManageTab::addNewDics()
{
    const QList<CatalogueItem> before = installedItems();
    // before is kept so the names new since the last build can be found below.
    const QList<CatalogueItem> installed = catalogue::withNewDics(before, catalogue::installedDics(m_ctx));
    refill(m_installed, installed);
    refill(m_searched, catalogue::withNewDics(searchedItems(), catalogue::searchedDics(m_ctx)));
    QStringList added;
    // For example, before holds A and B, and installed holds A, B and C, so added is C. Each name
    // is checked against every earlier one.
    for (const CatalogueItem &c : installed) {
        if (std::none_of(before.begin(), before.end(), [&](const CatalogueItem &b) { return b.name == c.name; }))
            added.append(c.name);
    }
    return added;
}

void DicManageTab::applyDictionaries()
{
    m_asker.guarded(this, [this] {
        // The display page is requested before anything is written.
        Q_EMIT pageRequested(Page::Display);
        const QList<CatalogueItem> installed = installedItems();
        catalogue::applyDics(m_ctx, installed, searchedItems());
        // Only the checked installed names are sent. CatalogueController hands them to the plan's
        // book chooser.
        Q_EMIT installedApplied(catalogue::checkedNames(installed));
    });
}

void DicManageTab::checkAll()
{
    // Only the enabled list, the one last under the mouse, is checked.
    for (QListWidget *list : {m_installed, m_searched}) {
        if (!list->isEnabled())
            continue;
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Checked);
    }
}

void DicManageTab::applyMove(int (*move)(QList<CatalogueItem> &, int))
{
    for (QListWidget *list : {m_installed, m_searched}) {
        const int k = list->currentRow();
        // k < 0 is tested first because with no current row currentItem() is null. A current but
        // unselected row is also left alone.
        if (!list->isEnabled() || k < 0 || !list->currentItem()->isSelected())
            continue;
        QList<CatalogueItem> all = items(list);
        // move reorders all rows and returns the row to select. The list is rebuilt from the
        // result and that row made current.
        const int selection = move(all, k);
        fill(list, all);
        list->setCurrentRow(selection);
    }
}

void DicManageTab::moveToTop()
{
    applyMove(catalogue::moveTop);
}

void DicManageTab::moveUp()
{
    applyMove(catalogue::moveUp);
}

void DicManageTab::moveDown()
{
    applyMove(catalogue::moveDown);
}

void DicManageTab::moveToBottom()
{
    applyMove(catalogue::moveBottom);
}

void DicManageTab::enableInstalledList()
{
    m_installed->setEnabled(true);
    m_searched->setEnabled(false);
}

void DicManageTab::enableSearchedList()
{
    m_searched->setEnabled(true);
    m_installed->setEnabled(false);
}

bool DicManageTab::eventFilter(QObject *watched, QEvent *event)
{
    // MouseMove and Enter are watched; Enter covers a pointer arriving without moving. The event
    // is always passed on, never consumed.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        if (watched == m_installedGroup || watched == m_installed || watched == m_installed->viewport())
            enableInstalledList();
        else if (watched == m_searchedGroup || watched == m_searched || watched == m_searched->viewport())
            enableSearchedList();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tarvel
