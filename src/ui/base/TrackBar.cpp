/*
 * Guards the slider's bounds and recomputes the tick interval whenever the range, the frequency or
 * the width changes.
 */
#include "ui/base/TrackBar.h"

#include <limits>

namespace tarvel {

TrackBar::TrackBar(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::TicksBelow);
}

void TrackBar::setMin(int value)
{
    // A minimum above the maximum is dropped and the slider stays as it was.
    if (value <= maximum())
        setMinimum(value);
}

void TrackBar::setMax(int value)
{
    if (value >= minimum())
        setMaximum(value);
}

void TrackBar::setFrequency(int value)
{
    if (value > 0) {
        m_frequency = value;
        setPageStep(value);
        updateTicks();
    }
}

void TrackBar::updateTicks()
{
    constexpr int kMinTickSpacing = 6; // pixels
    const qint64 span = qint64(maximum()) - minimum();
    const qint64 maxTicks = std::max(1, width() / kMinTickSpacing);
    qint64 interval = m_frequency;
    // Example: span 1000, frequency 1 and width 60 allow 10 ticks at most; 1000 exceeds 10, so the
    // interval becomes 1 * (1000 / 10 + 1) = 101.
    if (span / interval > maxTicks)
        interval = qint64(m_frequency) * ((span / m_frequency) / maxTicks + 1);
    // Kept within int, because the span of a full int range needs 64 bits.
    setTickInterval(static_cast<int>(std::min<qint64>(interval, std::numeric_limits<int>::max())));
}

void TrackBar::sliderChange(SliderChange change)
{
    QSlider::sliderChange(change);
    if (change == SliderRangeChange)
        updateTicks();
}

void TrackBar::resizeEvent(QResizeEvent *event)
{
    QSlider::resizeEvent(event);
    updateTicks();
}

} // namespace tarvel
