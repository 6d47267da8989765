/*
 * Two input widgets that check their bounds before applying them. TrackBar, a horizontal slider
 * with ticks below, ignores a minimum above its maximum or a maximum below its minimum, and uses
 * the same value as both tick interval and page step. SpinEdit keeps its own minimum and maximum
 * and applies them only while the minimum is below the maximum. Its Value reads the typed text
 * directly.
 */
#include "ui/study/TrackBar.h"

#include <QLineEdit>

#include <limits>

namespace tarvel {

TrackBar::TrackBar(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::TicksBelow);
}

// A rejected value leaves the slider's range unchanged.
void TrackBar::setMin(int value)
{
    if (value <= maximum())
        setMinimum(value);
}

void TrackBar::setMax(int value)
{
    if (value >= minimum())
        setMaximum(value);
}

// Zero or a negative value is ignored, so the interval and page step are never set to zero.
void TrackBar::setFrequency(int value)
{
    if (value > 0) {
        setTickInterval(value);
        setPageStep(value);
    }
}

SpinEdit::SpinEdit(QWidget *parent) : QSpinBox(parent)
{
    applyRange();
}

void SpinEdit::setMinValue(int value)
{
    m_min = value;
    applyRange();
}

void SpinEdit::setMaxValue(int value)
{
    m_max = value;
    applyRange();
}

// With min 5 and max 1, or both 0 (the defaults), the box accepts any int. With min 1 and max 5 it
// is bounded to 1..5.
void SpinEdit::applyRange()
{
    if (m_min < m_max)
        setRange(m_min, m_max);
    else
        setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// Parses the edit's trimmed text with the widget's locale instead of using the spin box's
// committed value. For example, text "abc" gives m_min, and text "  12 " gives 12 even before
// editing ends.
int SpinEdit::Value() const
{
    bool ok = false;
    const int v = locale().toInt(lineEdit()->text().trimmed(), &ok);
    return ok ? v : m_min;
}

} // namespace tarvel
