/*
 * Builds the settings tab that decides whether a lookup also opens web dictionaries and which
 * engines it uses. loadSettings fills the list from Setup.ini with one checkable item per engine,
 * keeping the engine's key under Qt::UserRole. settings() reads the controls back in list order,
 * so an item's row is also its index for engineTicked. updateEngineList enables the list only
 * while the check box is on and emits the visibility signal. applySettings writes settings() and
 * asks for the display page.
 */
#include "ui/lookup/WebSearchTab.h"

#include "core/base/AppContext.h"
#include "core/lookup/LookupKeys.h"
#include "ui/base/Asker.h"
#include "ui/base/Widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvel {

WebSearchTab::WebSearchTab(AppContext &ctx, Asker &asker, QWidget *parent) : QWidget(parent), m_ctx(ctx), m_asker(asker)
{
    setObjectName(QStringLiteral("TabSheet9"));

    // Captions are replaced by the language file.
    m_useWebDictionaries = new QCheckBox(QStringLiteral(u"查词时同时使用网络词典"), this);
    m_useWebDictionaries->setObjectName(QStringLiteral("blnUseDicOnNet"));

    m_engineGroup = new QGroupBox(QStringLiteral(u"网络词典"), this);
    m_engineGroup->setObjectName(QStringLiteral("SearchEinge"));
    m_engineList = new QListWidget(m_engineGroup);
    m_engineList->setObjectName(QStringLiteral("SearchDicOnNet"));
    auto *groupLayout = new QVBoxLayout(m_engineGroup);
    groupLayout->addWidget(m_engineList);

    m_apply = new QPushButton(QStringLiteral(u"应用"), this);
    m_apply->setObjectName(QStringLiteral("btnSearchEngApply"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_apply);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_useWebDictionaries);
    layout->addWidget(m_engineGroup, 1);
    layout->addLayout(buttons);

    // clicked fires only on a user's click, not on setChecked, which is why loadSettings calls
    // updateEngineList itself.
    connect(m_useWebDictionaries, &QCheckBox::clicked, this, &WebSearchTab::updateEngineList);
    connect(m_apply, &QPushButton::clicked, this, &WebSearchTab::applySettings);
    // Runs before anyone outside can connect, so here it only sets the group's enabled state from
    // the unchecked box.
    updateEngineList();
}

void WebSearchTab::loadSettings()
{
    const websearch::Settings s = websearch::readSettings(m_ctx.setupIni());
    // Cleared first, so loading a second time does not duplicate engines.
    m_engineList->clear();
    for (const websearch::Engine &e : s.engines) {
        // The list shows the site; the item keeps its key for the settings.
        const QString address = keys::kSearchEngines.read(m_ctx.setupIni(), e.name);
        auto *item = new QListWidgetItem(websearch::engineDisplayName(e.name, address), m_engineList);
        item->setData(Qt::UserRole, e.name);
        item->setToolTip(widgets::plainText(address));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(e.used ? Qt::Checked : Qt::Unchecked);
    }
    m_useWebDictionaries->setChecked(s.webDictionariesOn);
    updateEngineList();
}

void WebSearchTab::updateEngineList()
{
    const bool on = m_useWebDictionaries->isChecked();
    // Disabling the group also disables the list, so ticks cannot change while web dictionaries
    // are off; they stay as they were.
    m_engineGroup->setEnabled(on);
    Q_EMIT engineTabsVisibleChanged(on);
}

void WebSearchTab::applySettings()
{
    // The display page is requested only when guarded reports that the write went through.
    if (m_asker.guarded(this, [&] { websearch::writeSettings(m_ctx.setupIni(), settings()); }))
        Q_EMIT pageRequested(Page::Display);
}

bool WebSearchTab::webDictionariesOn() const
{
    return m_useWebDictionaries->isChecked();
}

bool WebSearchTab::engineTicked(int index) const
{
    const QListWidgetItem *item = m_engineList->item(index);
    return item && item->checkState() == Qt::Checked;
}

websearch::Settings WebSearchTab::settings() const
{
    websearch::Settings s;
    for (int i = 0; i < m_engineList->count(); ++i) {
        const QListWidgetItem *item = m_engineList->item(i);
        s.engines.append({item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked});
    }
    s.webDictionariesOn = m_useWebDictionaries->isChecked();
    return s;
}

} // namespace tarvel
