/*
 * Keeps a progress value within a range and paints it as a partly filled bar with its percentage
 * centred on it. Both setters keep the progress inside the range and schedule a repaint, and
 * paintEvent takes the filled width from percentDone.
 */
#include "ui/base/Gauge.h"

#include "core/base/TarvelError.h"

#include <QPainter>

#include <algorithm>
#include <climits>

namespace tarvel {

Gauge::Gauge(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Gauge::setMaxValue(int maximum)
{
    if (maximum < m_min)
        throw TarvelError(QStringLiteral("Value must be between %1 and %2").arg(m_min).arg(INT_MAX));
    m_max = maximum;
    // Lowering the maximum pulls the progress down with it, so percentDone stays at most 100; no
    // progressChanged is emitted for this.
    if (m_progress > m_max)
        m_progress = m_max;
    update();
}

void Gauge::setProgress(int progress)
{
    const int clamped = std::clamp(progress, m_min, m_max);
    // A value that clamps to the current one, such as 150 while already at a maximum of 100,
    // neither repaints nor emits.
    if (clamped == m_progress)
        return;
    m_progress = clamped;
    update();
    Q_EMIT progressChanged(m_progress);
}

int Gauge::percentDone() const
{
    const qint64 range = static_cast<qint64>(m_max) - m_min;
    if (range <= 0)
        return 0;
    // Worked in 64 bits so the differences cannot overflow; with the range 0 to 200 and progress
    // 50 this gives 50 * 100 / 200 = 25.
    return static_cast<int>((static_cast<qint64>(m_progress) - m_min) * 100 / range);
}

void Gauge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    p.fillRect(rect(), palette().base());
    const int filled = static_cast<int>(static_cast<qint64>(width()) * percentDone() / 100);
    p.fillRect(QRect(0, 0, filled, height()), QColor(0, 0, 255));
    const QString text = QStringLiteral("%1%").arg(percentDone());
    // The percentage reads on both parts of the bar.
    p.setPen(palette().color(QPalette::Text));
    // The text is drawn twice, each time clipped to one part of the bar: in the palette's text
    // colour over the unfilled part, then in white over the blue.
    p.setClipRect(QRect(filled, 0, width() - filled, height()));
    p.drawText(rect(), Qt::AlignCenter, text);
    p.setPen(Qt::white);
    p.setClipRect(QRect(0, 0, filled, height()));
    p.drawText(rect(), Qt::AlignCenter, text);
    p.setClipping(false);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(frame);
}

} // namespace tarvel
