#include "ui/words/DicManageTab.h"

namespace tarvel {

DicManageTab::DicManageTab(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("TabSheet10"));
}

} // namespace tarvel
