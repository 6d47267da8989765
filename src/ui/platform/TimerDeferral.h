#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

namespace tarvel {

// While it exists, timer events of the objects on the GUI thread are held
// back; when it ends, each timer that fell due meanwhile runs once. Used
// around a wait that keeps the event loop turning (so windows repaint) but
// must not let the program's timers run in the middle of it.
class TimerDeferral : public QObject {
    Q_OBJECT
public:
    TimerDeferral();
    ~TimerDeferral() override;

    TimerDeferral(const TimerDeferral &) = delete;
    TimerDeferral &operator=(const TimerDeferral &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Held {
        QPointer<QObject> target;
        int timerId;
    };
    std::vector<Held> m_held;
};

} // namespace tarvel
