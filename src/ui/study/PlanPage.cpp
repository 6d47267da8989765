#include "ui/study/PlanPage.h"

namespace tarvel {

PlanPage::PlanPage(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("TabSheet1"));
}

} // namespace tarvel
