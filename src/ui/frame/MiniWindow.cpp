#include "ui/frame/MiniWindow.h"

#include "ui/study/MiniTexts.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/Widgets.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvel {

namespace {

void setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

} // namespace

MiniWindow::MiniWindow(QMenu *menu, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("miniWin"));
    setFixedHeight(50);
    hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // First row: the menu button and the current word.
    auto *coolBar1 = new QFrame(this);
    coolBar1->setObjectName(QStringLiteral("CoolBar1"));
    coolBar1->setFixedHeight(22);
    m_firstRow = coolBar1;
    auto *row1 = new QHBoxLayout(coolBar1);
    row1->setContentsMargins(0, 0, 0, 0);
    auto *toolBar1 = new QToolBar(coolBar1);
    toolBar1->setObjectName(QStringLiteral("ToolBar1"));
    toolBar1->setIconSize(QSize(16, 16));
    toolBar1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menuButton = new QToolButton(toolBar1);
    menuButton->setObjectName(QStringLiteral("miniBtnMenu"));
    menuButton->setIcon(icons::get(QStringLiteral("open-menu")));
    menuButton->setPopupMode(QToolButton::MenuButtonPopup);
    menuButton->setAutoRaise(true);
    if (menu) {
        connect(toolBar1, &QWidget::customContextMenuRequested, this,
                [menu, toolBar1](const QPoint &pos) { menu->popup(toolBar1->mapToGlobal(pos)); });
        menuButton->setMenu(menu);
        // The button opens the menu below itself, as its arrow does.
        connect(menuButton, &QToolButton::clicked, this, [menu, menuButton] {
            menu->popup(menuButton->mapToGlobal(menuButton->rect().bottomLeft()));
        });
    }
    toolBar1->addWidget(menuButton);
    size_t index = 0;
    for (const char *name : {"MiniWinEnu", "MiniWinYinBiao", "MiniWinShiYi"}) {
        auto *label = widgets::named(new QLabel(toolBar1), name);
        label->setTextFormat(Qt::PlainText);
        label->setContentsMargins(4, 0, 4, 0);
        toolBar1->addWidget(label);
        m_labels[index++] = label;
    }
    row1->addWidget(toolBar1);
    layout->addWidget(coolBar1);
    layout->addStretch(1);

    // Second row: nail, lookup box and player.
    auto *coolBar3 = new QFrame(this);
    coolBar3->setObjectName(QStringLiteral("CoolBar3"));
    coolBar3->setFixedHeight(25);
    auto *row3 = new QHBoxLayout(coolBar3);
    row3->setContentsMargins(0, 0, 0, 0);
    auto *toolBar3 = new QToolBar(coolBar3);
    toolBar3->setObjectName(QStringLiteral("ToolBar3"));
    toolBar3->setIconSize(QSize(16, 16));
    QAction *nail = widgets::action(this, "Nail", QStringLiteral(u"钉住"), "view-pin");
    nail->setCheckable(true);
    QAction *search = widgets::action(this, "SmallTBSearch", QStringLiteral(u"查询"), "system-search");
    m_input = new QLineEdit(toolBar3);
    m_input->setObjectName(QStringLiteral("input_mini"));
    m_input->setFixedWidth(120);
    m_speak = widgets::action(this, "tbtn_Speak_mini", QStringLiteral(u"发音"), "audio-volume-high");
    QAction *first = widgets::action(this, "Mini_TBFirst", QStringLiteral(u"第一个"), "media-skip-backward");
    QAction *play = widgets::action(this, "mini_TBPlay", QStringLiteral(u"开始"), "media-playback-start");
    QAction *pause = widgets::action(this, "mini_tbPause", QStringLiteral(u"暂停"), "media-playback-pause");
    QAction *pre = widgets::action(this, "mini_tbPre", QStringLiteral(u"上一个"), "media-seek-backward");
    QAction *next = widgets::action(this, "mini_tbNext", QStringLiteral(u"下一个"), "media-seek-forward");
    QAction *returnNormal = widgets::action(this, "mini_tbReturnNormal", QStringLiteral(u"返回常规窗口"), "window-maximize");
    QAction *close = widgets::action(this, "MiniBtnClose", QStringLiteral(u"关闭"), "window-close");
    // The nail, the lookup, speech, the player and the mini window's own
    // buttons are connected by their owners.
    for (QAction *a : {nail, search, m_speak, first, play, pause, pre, next, returnNormal, close})
        a->setEnabled(false);
    m_player = {nullptr, play, pause, pre, next};
    toolBar3->addActions({nail, search});
    toolBar3->addWidget(m_input);
    toolBar3->addActions({m_speak, first, play, pause, pre, next, returnNormal, close});
    row3->addWidget(toolBar3);
    layout->addWidget(coolBar3);
}

int MiniWindow::firstRowHeight() const
{
    return m_firstRow->height();
}

void MiniWindow::showTexts(const MiniTexts &texts)
{
    setLabelText(m_labels[0], texts.word);
    setLabelText(m_labels[1], texts.phonetic);
    setLabelText(m_labels[2], texts.definition);
    m_labels[0]->setVisible(texts.wordShown);
    m_labels[1]->setVisible(texts.phoneticShown);
    m_labels[2]->setVisible(texts.definitionShown);
    if (texts.definitionAtBottom)
        m_labels[2]->setAlignment((m_labels[2]->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignBottom);
}

void MiniWindow::showFound(const QString &word, const QString &yinbiao, const QString &shiyi)
{
    m_labels[0]->setText(word);
    m_labels[1]->setText(yinbiao);
    m_labels[2]->setText(shiyi);
}

} // namespace tarvel
