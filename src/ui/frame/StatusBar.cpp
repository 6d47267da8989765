#include "ui/frame/StatusBar.h"

#include <QResizeEvent>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace tarvel {

namespace {

// Space before the text inside the frame.
constexpr int kIndent = 3;
// The narrowest a panel becomes: its frame and a "…".
constexpr int kNarrowest = 16;
// The most a panel asks for.
constexpr int kWidestWanted = 400;
// Between two panels.
constexpr int kSpacing = 4;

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

int StatusPanel::textWidth() const
{
    const int chrome = 2 * frameWidth() + 2 * margin() + indent() + contentsMargins().left()
                       + contentsMargins().right();
    return std::min(fontMetrics().horizontalAdvance(m_text) + chrome + 2, kWidestWanted);
}

QSize StatusPanel::sizeHint() const
{
    return {std::max(m_designWidth, textWidth()), QLabel::sizeHint().height()};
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

// The panels side by side, sized by what matters most (see StatusBar).
// QBoxLayout cannot give one panel its room before the others': it takes
// the same amount from every panel, and first everything from a panel that
// has a stretch factor.
class StatusRow : public QWidget {
public:
    explicit StatusRow(QWidget *parent) : QWidget(parent) {}

    // The next panel, right of the others.
    StatusPanel *addPanel(const QString &objectName, int designWidth)
    {
        m_panels.append(new StatusPanel(objectName, designWidth, this));
        return m_panels.back();
    }
    // The panel whose text, while there is one, comes first.
    void setMessagePanel(StatusPanel *message) { m_message = message; }

    QSize sizeHint() const override
    {
        int width = kSpacing * (static_cast<int>(m_panels.size()) - 1);
        for (const StatusPanel *panel : m_panels)
            width += panel->sizeHint().width();
        return {width, tallest(&StatusPanel::sizeHint)};
    }

    QSize minimumSizeHint() const override
    {
        const int n = static_cast<int>(m_panels.size());
        return {n * kNarrowest + kSpacing * (n - 1), tallest(&StatusPanel::minimumSizeHint)};
    }

    void arrange()
    {
        if (!m_message)
            return;
        const auto n = static_cast<size_t>(m_panels.size());
        std::vector<int> widths(n, kNarrowest);
        int room = width() - kSpacing * (static_cast<int>(n) - 1) - static_cast<int>(n) * kNarrowest;
        const auto panel = [this](size_t i) { return m_panels[static_cast<qsizetype>(i)]; };
        const auto give = [&](size_t i, int upTo) {
            const int more = std::clamp(upTo - widths[i], 0, std::max(room, 0));
            widths[i] += more;
            room -= more;
        };
        const auto message = static_cast<size_t>(m_panels.indexOf(m_message));
        if (!m_message->fullText().isEmpty())
            give(message, std::min(m_message->textWidth(), width() * 2 / 5));
        std::vector<size_t> others;
        for (size_t i = 0; i < n; ++i)
            if (i != message)
                others.push_back(i);
        // An equal share of what is left for each, the smallest wishes first,
        // so what one does not need goes to the others: first for the texts,
        // then for the design widths.
        const auto share = [&](const auto &wish) {
            std::stable_sort(others.begin(), others.end(), [&](size_t a, size_t b) { return wish(a) < wish(b); });
            for (size_t k = 0; k < others.size(); ++k) {
                const int each = std::max(room, 0) / static_cast<int>(others.size() - k);
                give(others[k], std::min(wish(others[k]), widths[others[k]] + each));
            }
        };
        share([&](size_t i) { return panel(i)->textWidth(); });
        share([&](size_t i) { return panel(i)->designWidth(); });
        widths[message] += std::max(room, 0);

        int x = 0;
        for (size_t i = 0; i < n; ++i) {
            m_panels[static_cast<qsizetype>(i)]->setGeometry(x, 0, widths[i], height());
            x += widths[i] + kSpacing;
        }
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        arrange();
    }

private:
    int tallest(QSize (StatusPanel::*hint)() const) const
    {
        int most = 0;
        for (const StatusPanel *panel : m_panels)
            most = std::max(most, (panel->*hint)().height());
        return most;
    }

    QList<StatusPanel *> m_panels;
    StatusPanel *m_message = nullptr;
};

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent), m_row(new StatusRow(this)),
      m_book(m_row->addPanel(QStringLiteral("StatusPanel0"), 70)),
      m_playerState(m_row->addPanel(QStringLiteral("StatusPanel1"), 60)),
      m_position(m_row->addPanel(QStringLiteral("StatusPanel2"), 80)),
      m_order(m_row->addPanel(QStringLiteral("StatusPanel3"), 60)),
      m_speedAndLevel(m_row->addPanel(QStringLiteral("StatusPanel4"), 130)),
      m_lastMark(m_row->addPanel(QStringLiteral("StatusPanel5"), 90)),
      m_message(m_row->addPanel(QStringLiteral("StatusMessage"), 60)),
      m_pointer(m_row->addPanel(QStringLiteral("StatusPointer"), 80)),
      m_messageTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("StatusBar1"));
    setMinimumHeight(19);
    m_row->setMessagePanel(m_message);
    addWidget(m_row, 1);

    m_messageTimer->setObjectName(QStringLiteral("StatusMessageTimer"));
    m_messageTimer->setSingleShot(true);
    connect(m_messageTimer, &QTimer::timeout, this, [this] { put(m_message, QString()); });
}

void StatusBar::put(StatusPanel *panel, const QString &text)
{
    if (text == panel->fullText())
        return;
    panel->setFullText(text);
    m_row->arrange();
}

void StatusBar::setBook(const QString &text)
{
    put(m_book, text);
}

void StatusBar::setPlayerState(const QString &text)
{
    put(m_playerState, text);
}

void StatusBar::setPosition(const QString &text)
{
    put(m_position, text);
}

void StatusBar::setOrder(const QString &text)
{
    put(m_order, text);
}

void StatusBar::setSpeedAndLevel(const QString &text)
{
    put(m_speedAndLevel, text);
}

void StatusBar::setLastMark(const QString &text)
{
    put(m_lastMark, text);
}

void StatusBar::setPointerPosition(const QPoint &pos)
{
    put(m_pointer, QStringLiteral("x %1, y %2 ").arg(pos.x()).arg(pos.y()));
}

void StatusBar::setMessage(const QString &text, std::chrono::milliseconds timeout)
{
    put(m_message, text);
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
