#pragma once

#include <QSpinBox>

namespace tarvel {

// A spin edit: a text that is not a number reads as the minimum; a value is
// kept within the minimum and maximum when the two differ, and any whole
// number is taken when they are equal.
class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget *parent = nullptr);

    int minValue() const { return m_min; }
    int maxValue() const { return m_max; }
    void setMinValue(int value);
    void setMaxValue(int value);
    // The value as the text reads.
    int typedValue() const;

private:
    void applyRange();

    int m_min = 0;
    int m_max = 0;
};

} // namespace tarvel
