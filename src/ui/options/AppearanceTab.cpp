#include "ui/options/AppearanceTab.h"

namespace tarvel {

AppearanceTab::AppearanceTab(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("TabSheet7"));
}

} // namespace tarvel
