#pragma once

#include <QSlider>
#include <QSpinBox>

namespace tarvel {

// A slider whose bounds behave as the plan relies on: a minimum above the
// maximum and a maximum below the minimum are ignored; a position set
// outside the bounds goes to the nearest one; every change of position is
// reported through valueChanged, also one made by the program.
class TrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TrackBar(QWidget *parent = nullptr);

    void setMin(int value);
    void setMax(int value);
    // Tick spacing; also the page step. Ticks closer than a few pixels are
    // drawn at a multiple of it so the scale stays readable.
    void setFrequency(int value);
    int frequency() const { return m_frequency; }

protected:
    void sliderChange(SliderChange change) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateTicks();

    int m_frequency = 1;
};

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
    int Value() const;

private:
    void applyRange();

    int m_min = 0;
    int m_max = 0;
};

} // namespace tarvel
