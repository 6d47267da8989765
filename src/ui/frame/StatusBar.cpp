#include "ui/frame/StatusBar.h"

#include <QResizeEvent>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace tarvel {

namespace {

// Space before the text inside the frame.
constexpr int kIndent = 3;
// The narrowest a panel becomes: its frame and a "…".
constexpr int kNarrowest = 16;
// The most a panel asks for. The layout takes an equal share from every
// panel when the bar is too narrow for all: a panel that asked for a whole
// long text would leave the others nothing but their "…".
constexpr int kWidestWanted = 320;

} // namespace

StatusPanel::StatusPanel(const QString &objectName, int designWidth, QWidget *parent)
    : QLabel(parent), m_designWidth(designWidth)
{
    setObjectName(objectName);
    // Words, file names and texts of the language file: never markup.
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setIndent(kIndent);
}

void StatusPanel::setFullText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // The tool tip would take a text that looks like markup for markup.
    setToolTip(text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
    showFitting();
    updateGeometry();
}

QSize StatusPanel::sizeHint() const
{
    const int chrome = 2 * frameWidth() + 2 * margin() + indent() + contentsMargins().left()
                       + contentsMargins().right();
    const int wanted = fontMetrics().horizontalAdvance(m_text) + chrome + 2;
    return {std::clamp(wanted, m_designWidth, std::max(m_designWidth, kWidestWanted)), QLabel::sizeHint().height()};
}

QSize StatusPanel::minimumSizeHint() const
{
    return {kNarrowest, QLabel::minimumSizeHint().height()};
}

void StatusPanel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    showFitting();
}

void StatusPanel::showFitting()
{
    const int room = contentsRect().width() - 2 * margin() - indent();
    setText(fontMetrics().elidedText(m_text, Qt::ElideRight, std::max(room, 0)));
}

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent),
      m_book(new StatusPanel(QStringLiteral("StatusPanel0"), 70, this)),
      m_playerState(new StatusPanel(QStringLiteral("StatusPanel1"), 60, this)),
      m_position(new StatusPanel(QStringLiteral("StatusPanel2"), 80, this)),
      m_order(new StatusPanel(QStringLiteral("StatusPanel3"), 60, this)),
      m_speedAndLevel(new StatusPanel(QStringLiteral("StatusPanel4"), 130, this)),
      m_lastMark(new StatusPanel(QStringLiteral("StatusPanel5"), 90, this)),
      m_message(new StatusPanel(QStringLiteral("StatusMessage"), 60, this)),
      m_pointer(new StatusPanel(QStringLiteral("StatusPointer"), 80, this)),
      m_messageTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("StatusBar1"));
    setMinimumHeight(19);
    for (StatusPanel *panel : {m_book, m_playerState, m_position, m_order, m_speedAndLevel})
        addWidget(panel);
    // The room left goes mostly to the message, which matters most while
    // it is up; the pointer position stays at the right end.
    addWidget(m_lastMark, 1);
    addWidget(m_message, 2);
    addPermanentWidget(m_pointer);

    m_messageTimer->setObjectName(QStringLiteral("StatusMessageTimer"));
    m_messageTimer->setSingleShot(true);
    connect(m_messageTimer, &QTimer::timeout, this, [this] { m_message->setFullText(QString()); });
}

void StatusBar::setBook(const QString &text)
{
    m_book->setFullText(text);
}

void StatusBar::setPlayerState(const QString &text)
{
    m_playerState->setFullText(text);
}

void StatusBar::setPosition(const QString &text)
{
    m_position->setFullText(text);
}

void StatusBar::setOrder(const QString &text)
{
    m_order->setFullText(text);
}

void StatusBar::setSpeedAndLevel(const QString &text)
{
    m_speedAndLevel->setFullText(text);
}

void StatusBar::setLastMark(const QString &text)
{
    m_lastMark->setFullText(text);
}

void StatusBar::setPointerPosition(const QPoint &pos)
{
    m_pointer->setFullText(QStringLiteral("x %1, y %2 ").arg(pos.x()).arg(pos.y()));
}

void StatusBar::setMessage(const QString &text, std::chrono::milliseconds timeout)
{
    m_message->setFullText(text);
    if (timeout > kUntilReplaced && !text.isEmpty())
        m_messageTimer->start(timeout);
    else
        m_messageTimer->stop();
}

void StatusBar::withdrawMessage(const QString &text)
{
    if (!text.isEmpty() && m_message->fullText() == text)
        setMessage(QString(), kUntilReplaced);
}

} // namespace tarvel
