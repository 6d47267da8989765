#pragma once

#include <QWidget>

class QPushButton;

namespace tarvel {

class Gauge;

// The progress window of long operations: always on top, two gauges, shown
// without blocking while the caller works on the same thread. Every change
// of a gauge is painted at once. While it shows, the rest of the program
// takes no input; an operation that can stop without losing anything offers
// a Cancel button.
class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget *parent = nullptr);

    Gauge *gauge1() const { return m_gauge1; }
    Gauge *gauge2() const { return m_gauge2; }

    // Shows the window (with Cancel when cancellable) and clears an earlier cancel.
    void begin(bool cancellable);
    // Hides the window.
    void end();
    // Sets a gauge's progress, clamped to its range, and repaints the window.
    void setProgress(Gauge *gauge, int progress);
    // Lets the window paint and take the Cancel click; true once cancelled.
    bool keepResponsive();
    bool cancelled() const { return m_cancelled; }

public Q_SLOTS:
    void cancel();

Q_SIGNALS:
    void cancelRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Gauge *m_gauge1;
    Gauge *m_gauge2;
    QPushButton *m_cancel;
    bool m_cancelled = false;
};

} // namespace tarvel
