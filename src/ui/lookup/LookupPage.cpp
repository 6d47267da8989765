#include "ui/lookup/LookupPage.h"

#include "ui/lookup/SearchPanel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tarvel {

LookupPage::LookupPage(AppContext &ctx, WebBrowserFactory browsers, QWidget *parent)
    : QWidget(parent)
    , m_searchPanel(browsers ? new SearchPanel(ctx, std::move(browsers), this) : new SearchPanel(ctx, this))
    , m_baseFormHint(new QLabel(this))
{
    m_baseFormHint->setObjectName(QStringLiteral("BaseFormHint"));
    m_baseFormHint->setTextFormat(Qt::RichText);
    m_baseFormHint->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_baseFormHint->setContentsMargins(6, 4, 6, 4);
    m_baseFormHint->hide();
    setObjectName(QStringLiteral("TabSheet3"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_baseFormHint);
    layout->addWidget(m_searchPanel);
}

} // namespace tarvel
