#pragma once

#include <QWidget>

namespace tarvel {

// A horizontal gauge: a bar filled in blue in proportion to
// (progress - minimum) / (maximum - minimum), with the percentage written in
// the middle. The progress is clamped to the range; an empty range shows 0 %.
class Gauge : public QWidget {
    Q_OBJECT
public:
    explicit Gauge(QWidget *parent = nullptr);

    int minValue() const { return m_min; }
    int maxValue() const { return m_max; }
    int progress() const { return m_progress; }
    // Throws TarvelError "Value must be between %d and %d" below the minimum.
    void setMaxValue(int maximum);
    void setProgress(int progress);
    int percentDone() const;

    QSize sizeHint() const override { return {417, 17}; }

Q_SIGNALS:
    // The progress after a setProgress that changed it.
    void progressChanged(int progress);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_min = 0;
    int m_max = 100;
    int m_progress = 0;
};

} // namespace tarvel
