#include "ui/platform/TimerDeferral.h"

#include <QCoreApplication>
#include <QTimerEvent>

namespace tarvel {

TimerDeferral::TimerDeferral()
{
    // Application event filters see the events of the GUI thread's objects only.
    QCoreApplication::instance()->installEventFilter(this);
}

TimerDeferral::~TimerDeferral()
{
    QCoreApplication::instance()->removeEventFilter(this);
    // A timer stopped meanwhile ignores the event: its id no longer matches.
    for (const Held &h : m_held) {
        if (h.target)
            QCoreApplication::postEvent(h.target, new QTimerEvent(h.timerId));
    }
}

bool TimerDeferral::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Timer || watched == this)
        return false;
    const int id = static_cast<QTimerEvent *>(event)->timerId();
    for (const Held &h : m_held) {
        if (h.target == watched && h.timerId == id)
            return true;
    }
    m_held.push_back({watched, id});
    return true;
}

} // namespace tarvel
