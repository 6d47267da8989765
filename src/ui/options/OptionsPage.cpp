/*
 * Builds the options page: a tab control with its tabs at the bottom, holding the appearance,
 * voice, dictionary management and web search tabs in that order. The tab control fills the page
 * with no margins, and each tab receives the same context and asker.
 */
#include "ui/options/OptionsPage.h"

#include "ui/lookup/WebSearchTab.h"
#include "ui/speech/VoiceTab.h"
#include "ui/options/AppearanceTab.h"
#include "ui/words/DicManageTab.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace tarvel {

OptionsPage::OptionsPage(AppContext &ctx, Asker &asker, QWidget *parent)
    : QWidget(parent)
    , m_options(new QTabWidget(this))
    , m_appearance(new AppearanceTab(ctx, asker))
    , m_voice(new VoiceTab(ctx, asker))
    , m_dicManage(new DicManageTab(ctx, asker))
    , m_webSearch(new WebSearchTab(ctx, asker))
{
    setObjectName(QStringLiteral("TabSheet6"));
    m_options->setObjectName(QStringLiteral("Options"));
    m_options->setTabPosition(QTabWidget::South);
    // Design captions; the language file replaces them.
    m_options->addTab(m_appearance, QStringLiteral(u"界面设置"));
    m_options->addTab(m_voice, QStringLiteral(u"语音设置"));
    m_options->addTab(m_dicManage, QStringLiteral(u"字典管理"));
    m_options->addTab(m_webSearch, QStringLiteral(u"其它设置"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_options);
}

} // namespace tarvel
