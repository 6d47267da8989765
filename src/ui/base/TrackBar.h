#pragma once

#include <QSlider>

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

} // namespace tarvel
