#include "ui/lookup/LookupPage.h"

#include "ui/lookup/SearchPanel.h"

#include <QVBoxLayout>

namespace tarvel {

LookupPage::LookupPage(AppContext &ctx, WebBrowserFactory browsers, QWidget *parent)
    : QWidget(parent)
    , m_searchPanel(browsers ? new SearchPanel(ctx, std::move(browsers), this) : new SearchPanel(ctx, this))
{
    setObjectName(QStringLiteral("TabSheet3"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_searchPanel);
}

} // namespace tarvel
