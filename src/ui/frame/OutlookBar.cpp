/*
 * Builds the navigation bar as a stack of sections, each a header button followed by a page of
 * large buttons. Only the active section's page is visible, and its layout stretch lets it take
 * the spare height, which pushes the later headers to the bottom. Active and gradient states are
 * dynamic properties that the style sheet selects on. Header clicks activate the section before
 * headerClicked is emitted, and clicks on the bar itself emit barClicked.
 */
#include "ui/frame/OutlookBar.h"

#include "ui/base/Widgets.h"

#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace tarvel {

namespace {

// Qt style sheets write a class's namespace separator as --, so these selectors match the
// namespaced classes; the active and gradient rules depend on properties set in updateLook.
const QString kStyle = QStringLiteral(R"(
tarvel--OutlookBar { background: #6d7b8d; }
tarvel--OutlookHeader {
    border: 1px solid #8c96a3; border-top-color: #f4f6f8; border-left-color: #f4f6f8;
    background: #dfe3e8; color: #1d232b; padding: 0 4px; text-align: center;
}
tarvel--OutlookHeader:hover { background: #eef1f4; }
tarvel--OutlookHeader[active="true"] { font-weight: bold; }
tarvel--OutlookHeader[gradient="true"] {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:0.5 #d4dbe4, stop:1 #aab6c6);
}
QWidget#OutlookBarPage { background: transparent; }
QToolButton[outlookButton="true"] {
    color: white; border: 1px solid transparent; border-radius: 3px; padding: 2px;
}
QToolButton[outlookButton="true"]:hover { border-color: #c8d1dc; background: rgba(255, 255, 255, 40); }
QToolButton[outlookButton="true"]:pressed { background: rgba(0, 0, 0, 40); }
QToolButton[outlookButton="true"]:disabled { color: #b4bcc6; }
)");

// Style sheets are not re-evaluated when a dynamic property changes; unpolishing and polishing
// again makes the property selectors apply.
void repolish(QWidget *w)
{
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

} // namespace

OutlookHeader::OutlookHeader(QWidget *parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(OutlookBar::kHeaderHeight);
    setFocusPolicy(Qt::NoFocus);
}

void OutlookHeader::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A left double-click is taken here and not passed to the base handler; other buttons keep the
    // default behaviour.
    if (event->button() == Qt::LeftButton) {
        event->accept();
        Q_EMIT doubleClicked();
        return;
    }
    QToolButton::mouseDoubleClickEvent(event);
}

OutlookBar::OutlookBar(QWidget *parent) : QFrame(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("mxQuickBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(kStyle);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

OutlookHeader *OutlookBar::addHeader(const QString &objectName, const QString &caption)
{
    auto *header = new OutlookHeader(this);
    header->setObjectName(objectName);
    header->setText(caption);
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("OutlookBarPage"));
    auto *buttons = new QVBoxLayout(page);
    buttons->setContentsMargins(4, 8, 4, 8);
    buttons->setSpacing(6);
    // The trailing stretch keeps the buttons packed at the top; addButton inserts before it.
    buttons->addStretch(1);
    page->hide();
    m_layout->addWidget(header);
    // Stretch 1 lets the one visible page fill the leftover height; hidden pages take none.
    m_layout->addWidget(page, 1);
    m_sections.append({header, page, buttons});
    connect(header, &QToolButton::clicked, this, [this, header] {
        setActiveHeader(header);
        Q_EMIT headerClicked(header);
    });
    connect(header, &OutlookHeader::doubleClicked, this, [this, header] { Q_EMIT headerDoubleClicked(header); });
    // The first header added becomes active, so the bar never starts with every page hidden.
    if (!m_active)
        setActiveHeader(header);
    return header;
}

QToolButton *OutlookBar::addButton(OutlookHeader *header, const QString &objectName, const QString &caption,
                                   const QIcon &icon)
{
    for (const Section &s : std::as_const(m_sections)) {
        if (s.header != header)
            continue;
        auto *button = new QToolButton(s.page);
        button->setObjectName(objectName);
        button->setProperty("outlookButton", true);
        button->setText(caption);
        button->setIcon(icon);
        button->setIconSize(QSize(32, 32));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        // At least 60 by 60; wider when a caption needs it.
        button->setMinimumSize(60, 60);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // Inserting at count() - 1 keeps the stretch last: with two buttons the count is 3, and
        // the new button goes to index 2.
        s.buttons->insertWidget(s.buttons->count() - 1, button, 0, Qt::AlignHCenter);
        return button;
    }
    return nullptr;
}

QList<OutlookHeader *> OutlookBar::headers() const
{
    QList<OutlookHeader *> list;
    for (const Section &s : m_sections)
        list.append(s.header);
    return list;
}

QList<QToolButton *> OutlookBar::buttons(OutlookHeader *header) const
{
    for (const Section &s : m_sections) {
        if (s.header == header)
            return s.page->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly);
    }
    return {};
}

void OutlookBar::setActiveHeader(OutlookHeader *header)
{
    // m_gradient is left as it is, so once it is set the new active header is painted with the
    // gradient too.
    if (!header || header == m_active)
        return;
    m_active = header;
    updateLook();
}

void OutlookBar::setActiveHeaderGradient()
{
    m_gradient = true;
    updateLook();
}

void OutlookBar::prerenderSection(OutlookHeader *header)
{
    for (const Section &s : std::as_const(m_sections)) {
        // The active page is already shown, and a header that is not in the bar matches no
        // section.
        if (s.header == header && header != m_active)
            widgets::prerender(s.page);
    }
}

void OutlookBar::updateLook()
{
    for (const Section &s : std::as_const(m_sections)) {
        const bool active = s.header == m_active;
        const bool gradient = active && m_gradient;
        s.page->setVisible(active);
        // Restyling is costly: only the headers whose look changes.
        if (s.header->property("active").toBool() == active && s.header->property("gradient").toBool() == gradient)
            continue;
        // Switching from header A to header B repolishes only A and B; the rest already hold the
        // right properties.
        s.header->setProperty("active", active);
        s.header->setProperty("gradient", gradient);
        repolish(s.header);
    }
}

void OutlookBar::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void OutlookBar::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs a left press on the bar and a left release inside it; m_pressed is cleared on
    // every release, so a stale press never counts.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        Q_EMIT barClicked();
}

} // namespace tarvel
