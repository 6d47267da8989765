#include "ui/lookup/LookupPage.h"

namespace tarvel {

LookupPage::LookupPage(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("TabSheet3"));
}

} // namespace tarvel
