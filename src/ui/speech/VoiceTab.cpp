#include "ui/speech/VoiceTab.h"

namespace tarvel {

VoiceTab::VoiceTab(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("TabSheet8"));
}

} // namespace tarvel
