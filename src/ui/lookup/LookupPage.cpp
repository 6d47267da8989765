#include "ui/lookup/LookupPage.h"

#include "ui/lookup/ResultView.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace tarvel {

LookupPage::LookupPage(AppContext &ctx, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_searchPanel(new QTabWidget(this)), m_browser1(new TextResultView)
{
    setObjectName(QStringLiteral("TabSheet3"));
    m_searchPanel->setObjectName(QStringLiteral("SearchPanel"));
    m_browser1->setObjectName(QStringLiteral("WebBrowser1"));
    const struct {
        const char *sheet;
        const char16_t *caption;
    } tabs[] = {{"TabSheet11", u"本地词库"}, {"TabSheet12", u"网络词典一"}, {"TabSheet13", u"网络词典二"}};
    for (const auto &t : tabs) {
        auto *sheet = new QWidget;
        sheet->setObjectName(QString::fromLatin1(t.sheet));
        auto *layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        m_searchPanel->addTab(sheet, QString::fromUtf16(t.caption));
    }
    m_searchPanel->widget(LocalTab)->layout()->addWidget(m_browser1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_searchPanel);
}

void LookupPage::setWebBrowser1(ResultView *view)
{
    QLayout *layout = m_searchPanel->widget(LocalTab)->layout();
    layout->removeWidget(m_browser1);
    delete m_browser1;
    m_browser1 = view;
    m_browser1->setObjectName(QStringLiteral("WebBrowser1"));
    layout->addWidget(m_browser1);
}

} // namespace tarvel
