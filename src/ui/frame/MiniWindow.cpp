/*
 * Builds the strip as two rows: the first holds the menu button and three labels for the word, its
 * phonetic and its definition; the second holds the nail, the lookup box, speech, the player and
 * the buttons to return and close. Every row and control is watched by one event filter that turns
 * mouse input into expanding or collapsing the second row, dragging the window, and a click on the
 * word. Height changes go out through heightWanted, and moves that the window system does not take
 * over go out through dragged, for the owner to carry out. Colours and fonts come from the
 * appearance settings, and the colours shown are written back through writeColors.
 */
#include "ui/frame/MiniWindow.h"

#include "ui/base/Appearance.h"

#include "core/base/IniFile.h"
#include "core/base/WindowKeys.h"
#include "ui/study/MiniTexts.h"
#include "ui/base/Icons.h"
#include "ui/base/Widgets.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvel {

namespace {

void setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    // Resizing to the new text lets the tool bar lay the label out at its new width.
    label->adjustSize();
}

// Window and Button are both set so frames and tool bars take the colour; without auto-fill the
// parent's background would show through.
void setBackground(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, color);
    pal.setColor(QPalette::Button, color);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void setInk(QWidget *w, const QColor &color)
{
    // Inside a tool bar a label may draw with the bar's foreground role.
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::ButtonText, color);
    pal.setColor(QPalette::Text, color);
    w->setPalette(pal);
}

// An empty name keeps the label's family; a size below 1 the given default.
void applyFont(QLabel *label, const QString &name, int size, int defaultSize)
{
    QFont font = label->font();
    if (!name.isEmpty())
        font.setFamily(name);
    // A stored size of 0 with a default of, say, 10 gives 10; a stored 14 stays 14.
    font.setPointSize(size > 0 ? size : defaultSize);
    label->setFont(font);
}

} // namespace

// With a null menu, neither a right-click on the first row nor the menu button opens anything. The
// strip starts hidden.
MiniWindow::MiniWindow(QMenu *menu, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("miniWin"));
    hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // First row: the menu button and the current word.
    auto *coolBar1 = new QFrame(this);
    coolBar1->setObjectName(QStringLiteral("CoolBar1"));
    // The fixed heights are what expandedHeight adds up: 22 here and 25 for the second row give
    // 47.
    coolBar1->setFixedHeight(22);
    m_firstRow = coolBar1;
    auto *row1 = new QHBoxLayout(coolBar1);
    row1->setContentsMargins(0, 0, 0, 0);
    auto *toolBar1 = m_wordBar = new QToolBar(coolBar1);
    toolBar1->setObjectName(QStringLiteral("ToolBar1"));
    toolBar1->setIconSize(QSize(16, 16));
    toolBar1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menuButton = new QToolButton(toolBar1);
    menuButton->setObjectName(QStringLiteral("miniBtnMenu"));
    menuButton->setIcon(icons::get(QStringLiteral("open-menu")));
    // In this mode the arrow opens the menu by itself; a click on the button's main part only
    // emits clicked, which is connected below.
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
    // The labels are stored in the order word, phonetic, definition; showTexts, colors, apply and
    // showFound all index them that way.
    size_t index = 0;
    for (const char *name : {"MiniWinEnu", "MiniWinYinBiao", "MiniWinShiYi"}) {
        auto *label = widgets::named(new QLabel(toolBar1), name);
        label->setTextFormat(Qt::PlainText);
        label->setContentsMargins(4, 0, 4, 0);
        // The action addWidget returns is kept because showTexts hides and shows the label through
        // it.
        m_labelActions[index] = toolBar1->addWidget(label);
        m_labels[index++] = label;
    }
    row1->addWidget(toolBar1);
    layout->addWidget(coolBar1);

    // Second row: nail, lookup box and player.
    auto *coolBar3 = new QFrame(this);
    coolBar3->setObjectName(QStringLiteral("CoolBar3"));
    coolBar3->setFixedHeight(25);
    m_secondRow = coolBar3;
    auto *row3 = new QHBoxLayout(coolBar3);
    row3->setContentsMargins(0, 0, 0, 0);
    auto *toolBar3 = m_commandBar = new QToolBar(coolBar3);
    toolBar3->setObjectName(QStringLiteral("ToolBar3"));
    toolBar3->setIconSize(QSize(16, 16));
    QAction *nail = m_nail = widgets::action(this, "Nail", QStringLiteral(u"钉住"), "view-pin");
    nail->setCheckable(true);
    QAction *search = widgets::action(this, "SmallTBSearch", QStringLiteral(u"查询"), "system-search");
    m_input = new QLineEdit(toolBar3);
    m_input->setObjectName(QStringLiteral("input_mini"));
    m_input->setFixedWidth(185);
    m_speak = widgets::action(this, "tbtn_Speak_mini", QStringLiteral(u"发音"), "audio-volume-high");
    const PlayerCommands player =
        PlayerCommands::make(this, "Mini_TBFirst", "mini_TBPlay", "mini_tbPause", "mini_tbPre", "mini_tbNext");
    QAction *returnNormal = m_returnNormal = widgets::action(this, "mini_tbReturnNormal", QStringLiteral(u"返回常规窗口"), "window-maximize");
    QAction *close = m_close = widgets::action(this, "MiniBtnClose", QStringLiteral(u"关闭"), "window-close");
    // The nail, the lookup, speech, the player and the mini window's own
    // buttons are connected by their owners.
    for (QAction *a : {nail, search, m_speak, returnNormal, close})
        a->setEnabled(false);
    // Kept so the player's actions can be handed to their owners.
    m_player = player;
    toolBar3->addActions({nail, search});
    toolBar3->addWidget(m_input);
    toolBar3->addActions(
        {m_speak, player.first, player.play, player.pause, player.pre, player.next, returnNormal, close});
    row3->addWidget(toolBar3);
    layout->addWidget(coolBar3);

    // The rows and every control on them report the mouse.
    for (QWidget *w : {static_cast<QWidget *>(coolBar1), static_cast<QWidget *>(coolBar3)}) {
        watch(w);
        for (QWidget *c : w->findChildren<QWidget *>())
            watch(c);
    }
    // Gives the strip colours and fonts before any settings are applied.
    readAppearance(IniFile());
}

// Mouse tracking makes moves arrive without a button held, which the expand and collapse logic
// needs.
void MiniWindow::watch(QWidget *w)
{
    w->setMouseTracking(true);
    w->installEventFilter(this);
}

// Reparenting into the second row makes onSecondRow count the answer buttons, and watching them
// and their children lets moves over them collapse the strip.
void MiniWindow::addAnswerButtons(QWidget *buttons)
{
    buttons->setParent(m_secondRow);
    m_secondRow->layout()->addWidget(buttons);
    watch(buttons);
    for (QWidget *c : buttons->findChildren<QWidget *>())
        watch(c);
}

int MiniWindow::expandedHeight() const
{
    // Maximum heights are used because a hidden row's current height does not give its shown
    // height.
    return m_firstRow->maximumHeight() + m_secondRow->maximumHeight();
}

void MiniWindow::setExpanded(bool expanded)
{
    m_expanded = expanded;
    // Clearing the move tracking means that after any change, only a fresh pointer move inside the
    // second row can collapse it.
    m_movedInSecondRow = false;
    m_lastSecondRowPos = QPoint(-1, -1);
    // The window takes its new height before a shown row can grow it
    // downwards, and after a hidden row lets it shrink.
    if (expanded) {
        Q_EMIT heightWanted(expandedHeight());
        m_secondRow->show();
    } else {
        m_secondRow->hide();
        Q_EMIT heightWanted(collapsedHeight());
    }
}

bool MiniWindow::onFirstRow(QObject *o) const
{
    auto *w = qobject_cast<QWidget *>(o);
    // True for the row's frame or anything inside it; null or a non-widget gives false.
    return w && (w == m_firstRow || m_firstRow->isAncestorOf(w));
}

bool MiniWindow::onSecondRow(QObject *o) const
{
    auto *w = qobject_cast<QWidget *>(o);
    return w && (w == m_secondRow || m_secondRow->isAncestorOf(w));
}

bool MiniWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    auto *w = static_cast<QWidget *>(watched);
    const QPoint global = mouse->globalPosition().toPoint();
    const MouseSeen seen{int(type), mouse->timestamp(), global};
    // An event that reaches the filter again with the same type, timestamp and global position, as
    // when it is passed on to a watched parent, is handled only once.
    if (seen == m_lastMouse)
        return QWidget::eventFilter(watched, event);
    m_lastMouse = seen;
    // The menu button is a control of its own: it opens the menu, it does
    // not mark the word.
    const bool menuButton = watched->objectName() == QLatin1String("miniBtnMenu");
    if (onFirstRow(watched)) {
        switch (type) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) {
                m_doubleClicked = false;
                m_dragOrigin = global;
                m_dragging = false;
                window()->setCursor(Qt::CrossCursor);
            }
            break;
        case QEvent::MouseMove:
            // Any move over the first row expands the strip, with or without a button held.
            if (!m_expanded)
                setExpanded(true);
            // The first move with the left button held asks the window system to move the window,
            // and the event is consumed if it agrees. Otherwise each move emits the step since the
            // last one: from an origin of (100,50) to (104,53) it emits (4,3), and the origin
            // becomes (104,53).
            if ((mouse->buttons() & Qt::LeftButton) && !menuButton && global != m_dragOrigin) {
                QWindow *handle = window()->windowHandle();
                if (!m_dragging && handle && handle->startSystemMove()) {
                    // The window system moves the window from here on.
                    m_dragging = true;
                    return true;
                }
                m_dragging = true;
                Q_EMIT dragged(global - m_dragOrigin);
                m_dragOrigin = global;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (mouse->button() != Qt::LeftButton)
                break;
            // The release that ends a double-click is no click of its own:
            // the first click of the pair has marked the word.
            if (!m_dragging && !m_doubleClicked && !menuButton && w->rect().contains(mouse->position().toPoint()))
                Q_EMIT wordClicked();
            m_dragging = false;
            m_doubleClicked = false;
            break;
        case QEvent::MouseButtonDblClick:
            if (mouse->button() == Qt::LeftButton)
                m_doubleClicked = true;
            if (!menuButton)
                setExpanded(m_nail->isChecked());
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (onSecondRow(watched) && type == QEvent::MouseMove && m_expanded) {
        // The strip may have grown under a pointer that stood still (docked
        // at the bottom it grows upwards): only a move within this row
        // collapses it.
        if (m_lastSecondRowPos != QPoint(-1, -1) && global != m_lastSecondRowPos)
            m_movedInSecondRow = true;
        m_lastSecondRowPos = global;
        if (!m_movedInSecondRow)
            return QWidget::eventFilter(watched, event);
        // The row's frame and its tool bar count as background. A move over them collapses the
        // strip unless it is nailed. Over a control, a move collapses it even when nailed, but
        // only within the row's bottom two pixels: with a height of 25, that is y of 23 or more.
        const bool background = watched == m_secondRow || watched == m_commandBar;
        const int y = m_secondRow->mapFromGlobal(global).y();
        if ((background && !m_nail->isChecked()) || (!background && y >= m_secondRow->height() - 2))
            setExpanded(false);
    }
    return QWidget::eventFilter(watched, event);
}

int MiniWindow::firstRowHeight() const
{
    // This is the current height, not the fixed maximum.
    return m_firstRow->height();
}

void MiniWindow::showTexts(const MiniTexts &texts)
{
    setLabelText(m_labels[0], texts.word);
    setLabelText(m_labels[1], texts.phonetic);
    setLabelText(m_labels[2], texts.definition);
    // A widget on a tool bar is shown and hidden through its action: the
    // bar shows it again at its next layout otherwise.
    const bool shown[] = {texts.wordShown, texts.phoneticShown, texts.definitionShown};
    for (size_t i = 0; i < m_labels.size(); ++i) {
        // Both the action and the label are set, so that the next layout keeps the state.
        m_labelActions[i]->setVisible(shown[i]);
        m_labels[i]->setVisible(shown[i]);
    }
    if (texts.definitionAtBottom)
        m_labels[2]->setAlignment((m_labels[2]->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignBottom);
}

MiniColors MiniWindow::colors() const
{
    // The colours are read back from the palettes, in the field order of MiniColors, so
    // writeColors stores what setColors last painted.
    return {palette().color(QPalette::Window),
            m_firstRow->palette().color(QPalette::Window),
            m_secondRow->palette().color(QPalette::Window),
            m_labels[0]->palette().color(QPalette::WindowText),
            m_labels[1]->palette().color(QPalette::WindowText),
            m_labels[2]->palette().color(QPalette::WindowText)};
}

void MiniWindow::setColors(const MiniColors &colors)
{
    // Each row's frame and its tool bar get the same colour, so no other colour shows between
    // them.
    setBackground(this, colors.panel);
    setBackground(m_firstRow, colors.bar1);
    setBackground(m_wordBar, colors.bar1);
    setBackground(m_secondRow, colors.bar2);
    setBackground(m_commandBar, colors.bar2);
    setInk(m_labels[0], colors.enu);
    setInk(m_labels[1], colors.yinBiao);
    setInk(m_labels[2], colors.shiYi);
}

void MiniWindow::readAppearance(const IniFile &ini)
{
    // The panel's own stored colour, which the appearance page sets to the
    // top bar's.
    apply(appearance::readMini(ini), appearance::readColor(ini, keys::kColorMiniWin));
}

void MiniWindow::applyAppearance(const appearance::MiniAppearance &a)
{
    // The panel takes the top bar's colour, as the settings store it.
    apply(a, a.bar1);
}

// The panel colour comes in separately because readAppearance and applyAppearance take it from
// different places.
void MiniWindow::apply(const appearance::MiniAppearance &a, const QColor &panel)
{
    setColors({panel, a.bar1, a.bar2, a.word.color, a.phonetic.color, a.definition.color});
    applyFont(m_labels[0], a.word.family, a.word.pointSize, keys::kMiniEnuFontSize.defaultValue());
    applyFont(m_labels[1], a.phonetic.family, a.phonetic.pointSize, keys::kMiniYinBiaoFontSize.defaultValue());
    applyFont(m_labels[2], a.definition.family, a.definition.pointSize, keys::kMiniShiyiFontSize.defaultValue());
}

void MiniWindow::writeColors(IniFile &ini) const
{
    const MiniColors c = colors();
    appearance::writeColor(ini, keys::kColorMiniWin, c.panel);
    appearance::writeColor(ini, keys::kColorMiniWinBar1, c.bar1);
    appearance::writeColor(ini, keys::kColorMiniWinBar2, c.bar2);
    appearance::writeColor(ini, keys::kColorMiniWinEnu, c.enu);
    appearance::writeColor(ini, keys::kColorMiniWinYinBiao, c.yinBiao);
    appearance::writeColor(ini, keys::kColorMiniWinShiYi, c.shiYi);
}

void MiniWindow::showFound(const QString &word, const QString &yinbiao, const QString &shiyi)
{
    // Only the texts change: unlike showTexts, no size or visibility is touched.
    m_labels[0]->setText(word);
    m_labels[1]->setText(yinbiao);
    m_labels[2]->setText(shiyi);
}

} // namespace tarvel
