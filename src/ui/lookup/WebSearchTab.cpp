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
    m_useDicOnNet = new QCheckBox(QStringLiteral(u"查词时同时使用网络词典"), this);
    m_useDicOnNet->setObjectName(QStringLiteral("blnUseDicOnNet"));

    m_searchEinge = new QGroupBox(QStringLiteral(u"网络词典"), this);
    m_searchEinge->setObjectName(QStringLiteral("SearchEinge"));
    m_searchDicOnNet = new QListWidget(m_searchEinge);
    m_searchDicOnNet->setObjectName(QStringLiteral("SearchDicOnNet"));
    auto *groupLayout = new QVBoxLayout(m_searchEinge);
    groupLayout->addWidget(m_searchDicOnNet);

    m_apply = new QPushButton(QStringLiteral(u"应用"), this);
    m_apply->setObjectName(QStringLiteral("btnSearchEngApply"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_apply);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_useDicOnNet);
    layout->addWidget(m_searchEinge, 1);
    layout->addLayout(buttons);

    connect(m_useDicOnNet, &QCheckBox::clicked, this, &WebSearchTab::blnUseDicOnNetClick);
    connect(m_apply, &QPushButton::clicked, this, &WebSearchTab::btnSearchEngApplyClick);
    blnUseDicOnNetClick();
}

void WebSearchTab::GetSearchEngine()
{
    const websearch::Settings s = websearch::readSettings(m_ctx.setupIni());
    m_searchDicOnNet->clear();
    for (const websearch::Engine &e : s.engines) {
        // The list shows the site; the item keeps its key for the settings.
        const QString address = keys::kSearchEngines.read(m_ctx.setupIni(), e.name);
        auto *item = new QListWidgetItem(websearch::engineDisplayName(e.name, address), m_searchDicOnNet);
        item->setData(Qt::UserRole, e.name);
        item->setToolTip(widgets::plainText(address));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(e.used ? Qt::Checked : Qt::Unchecked);
    }
    m_useDicOnNet->setChecked(s.useDicOnNet);
    blnUseDicOnNetClick();
}

void WebSearchTab::blnUseDicOnNetClick()
{
    const bool on = m_useDicOnNet->isChecked();
    m_searchEinge->setEnabled(on);
    Q_EMIT engineTabsVisibleChanged(on);
}

void WebSearchTab::btnSearchEngApplyClick()
{
    if (m_asker.guarded(this, [&] { websearch::writeSettings(m_ctx.setupIni(), settings()); }))
        Q_EMIT pageRequested(Page::Display);
}

bool WebSearchTab::useDicOnNet() const
{
    return m_useDicOnNet->isChecked();
}

bool WebSearchTab::engineTicked(int index) const
{
    const QListWidgetItem *item = m_searchDicOnNet->item(index);
    return item && item->checkState() == Qt::Checked;
}

websearch::Settings WebSearchTab::settings() const
{
    websearch::Settings s;
    for (int i = 0; i < m_searchDicOnNet->count(); ++i) {
        const QListWidgetItem *item = m_searchDicOnNet->item(i);
        s.engines.append({item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked});
    }
    s.useDicOnNet = m_useDicOnNet->isChecked();
    return s;
}

} // namespace tarvel
