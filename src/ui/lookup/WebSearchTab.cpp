#include "ui/lookup/WebSearchTab.h"

namespace tarvel {

WebSearchTab::WebSearchTab(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("TabSheet9"));
}

} // namespace tarvel
