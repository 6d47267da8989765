#include "ui/windows/TipsWin.h"

#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "ui/base/Asker.h"
#include "ui/base/UILanguage.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTextEdit>

namespace tarvel {

TTipsWin::TTipsWin(AppContext &ctx, Asker &asker, QWidget *parent)
    : QDialog(parent)
    , m_richEdit(new QTextEdit(this))
    , m_checkBox1(new QCheckBox(QStringLiteral(u"启动时显示"), this))
    , m_button1(new QPushButton(QStringLiteral(u"下一条"), this))
    , m_button2(new QPushButton(QStringLiteral(u"确定"), this))
{
    setObjectName(QStringLiteral("TipsWin"));
    setWindowTitle(QStringLiteral(u"每日技巧"));
    setFixedSize(494, 167);
    m_richEdit->setObjectName(QStringLiteral("RichEdit1"));
    m_richEdit->setGeometry(16, 8, 462, 121);
    m_richEdit->setAcceptRichText(false);
    QFont font = m_richEdit->font();
    font.setPixelSize(13);
    font.setBold(true);
    m_richEdit->setFont(font);
    m_richEdit->setPlainText(QString(6, QLatin1Char('\n')));
    m_checkBox1->setObjectName(QStringLiteral("CheckBox1"));
    m_checkBox1->setGeometry(16, 142, 166, 17);
    // Nothing opens the window at start-up, so the box would promise nothing.
    m_checkBox1->hide();
    m_button1->setObjectName(QStringLiteral("Button1"));
    m_button1->setGeometry(248, 137, 105, 25);
    m_button2->setObjectName(QStringLiteral("Button2"));
    m_button2->setGeometry(360, 137, 105, 25);
    m_button2->setDefault(true);
    connect(m_button1, &QPushButton::clicked, this, &TTipsWin::Button1Click);
    connect(m_button2, &QPushButton::clicked, this, &QDialog::accept);

    uilanguage::SetUILanguage(this, ctx.language());
    // The dialog stays usable after a load error, and the error box is parented to the caller's
    // window because this one is not yet shown.
    try {
        m_tips = TipCycle::load(ctx);
    } catch (const TarvelError &e) {
        asker.error(parent, e.text());
    }
    // When first gives no index, the box keeps its empty lines.
    if (const std::optional<int> first = m_tips.first())
        ShowTip(*first);
}

void TTipsWin::ShowTip(int n)
{
    QStringList lines = m_richEdit->toPlainText().split(QLatin1Char('\n'));
    while (lines.size() < 3)
        lines.append(QString());
    // Clears every line from index 2 on but keeps their number. For example, "Head\n\nold\nx"
    // becomes "Head\n\ntip\n".
    for (qsizetype i = 2; i < lines.size(); ++i)
        lines[i].clear();
    lines[2] = m_tips.tip(n);
    m_richEdit->setPlainText(lines.join(QLatin1Char('\n')));
}

void TTipsWin::Button1Click()
{
    // When next gives no index, the box is left as it is.
    if (const std::optional<int> n = m_tips.next())
        ShowTip(*n);
}

} // namespace tarvel
