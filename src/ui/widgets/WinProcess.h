#pragma once

#include <QWidget>

class QProgressBar;

namespace tarvel {

// The progress window of long operations: two gauges, shown without
// blocking while the caller works on the same thread; every change of a
// gauge is painted at once.
class TWinProcess : public QWidget {
    Q_OBJECT
public:
    explicit TWinProcess(QWidget *parent = nullptr);

    QProgressBar *gauge1() const { return m_gauge1; }
    QProgressBar *gauge2() const { return m_gauge2; }

    // Sets a gauge's maximum; throws TarvelError when it is below the minimum.
    static void setMaximum(QProgressBar *gauge, int maximum);
    // Sets a gauge's progress, clamped to its range, and repaints the window.
    void setProgress(QProgressBar *gauge, int progress);

private:
    QProgressBar *m_gauge1;
    QProgressBar *m_gauge2;
};

} // namespace tarvel
