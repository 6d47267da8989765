#include "ui/lookup/EditorPage.h"

namespace tarvel {

EditorPage::EditorPage(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("TabSheet5"));
}

} // namespace tarvel
