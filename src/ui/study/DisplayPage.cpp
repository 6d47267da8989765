#include "ui/study/DisplayPage.h"

namespace tarvel {

DisplayPage::DisplayPage(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("TabSheet2"));
}

} // namespace tarvel
