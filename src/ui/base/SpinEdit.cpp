/*
 * Keeps the spin box's range in step with its own minimum and maximum, and reads the typed text
 * directly.
 */
#include "ui/base/SpinEdit.h"

#include <QLineEdit>

#include <limits>

namespace tarvel {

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

void SpinEdit::applyRange()
{
    // With the default 0 and 0, or with a minimum at or above the maximum, any int is accepted.
    if (m_min < m_max)
        setRange(m_min, m_max);
    else
        setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int SpinEdit::typedValue() const
{
    bool ok = false;
    const int v = locale().toInt(lineEdit()->text().trimmed(), &ok);
    // Parsed with the widget's locale after trimming; text that does not parse reads as m_min.
    return ok ? v : m_min;
}

} // namespace tarvel
