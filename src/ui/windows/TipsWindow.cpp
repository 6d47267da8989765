#include "ui/windows/TipsWindow.h"

#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "ui/base/Asker.h"
#include "ui/base/UILanguage.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTextEdit>

namespace tarvel {

TipsWindow::TipsWindow(AppContext &ctx, Asker &asker, QWidget *parent)
    : QDialog(parent)
    , m_textBox(new QTextEdit(this))
    , m_showAtStart(new QCheckBox(QStringLiteral(u"启动时显示"), this))
    , m_nextButton(new QPushButton(QStringLiteral(u"下一条"), this))
    , m_okButton(new QPushButton(QStringLiteral(u"确定"), this))
{
    setObjectName(QStringLiteral("TipsWin"));
    setWindowTitle(QStringLiteral(u"每日技巧"));
    setFixedSize(494, 167);
    m_textBox->setObjectName(QStringLiteral("RichEdit1"));
    m_textBox->setGeometry(16, 8, 462, 121);
    m_textBox->setAcceptRichText(false);
    QFont font = m_textBox->font();
    font.setPixelSize(13);
    font.setBold(true);
    m_textBox->setFont(font);
    m_textBox->setPlainText(QString(6, QLatin1Char('\n')));
    m_showAtStart->setObjectName(QStringLiteral("CheckBox1"));
    m_showAtStart->setGeometry(16, 142, 166, 17);
    // Nothing opens the window at start-up, so the box would promise nothing.
    m_showAtStart->hide();
    m_nextButton->setObjectName(QStringLiteral("Button1"));
    m_nextButton->setGeometry(248, 137, 105, 25);
    m_okButton->setObjectName(QStringLiteral("Button2"));
    m_okButton->setGeometry(360, 137, 105, 25);
    m_okButton->setDefault(true);
    connect(m_nextButton, &QPushButton::clicked, this, &TipsWindow::showNextTip);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    uilanguage::applyLanguage(this, ctx.language());
    // A load error does not stop construction; the error box is parented to the caller's window,
    // since this dialog is not shown yet.
    try {
        m_tips = TipCycle::load(ctx);
    } catch (const TarvelError &e) {
        asker.error(parent, e.text());
    }
    // When the cycle gives no first index, nothing is written and the empty lines stay.
    if (const std::optional<int> first = m_tips.first())
        showTip(*first);
}

void TipsWindow::showTip(int n)
{
    // Starts from the box's own text, padded to three lines, so that the lines above the tip are
    // preserved even if the box was emptied.
    QStringList lines = m_textBox->toPlainText().split(QLatin1Char('\n'));
    while (lines.size() < 3)
        lines.append(QString());
    // Empties the old tip and any lines after it without removing them. For example,
    // "Head\n\nold\nx" becomes "Head\n\ntip\n".
    for (qsizetype i = 2; i < lines.size(); ++i)
        lines[i].clear();
    lines[2] = m_tips.tip(n);
    m_textBox->setPlainText(lines.join(QLatin1Char('\n')));
}

void TipsWindow::showNextTip()
{
    // Once the cycle gives no further index, Next does nothing.
    if (const std::optional<int> n = m_tips.next())
        showTip(*n);
}

} // namespace tarvel
