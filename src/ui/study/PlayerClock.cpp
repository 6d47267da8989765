/*
 * Paces a study session with two Qt timers: the session's runningChanged signal starts or stops
 * the 1 ms run switch, and each of its ticks arms the step timer with the session's step interval
 * whenever the session's tick returns true. Each step timeout stops that timer and takes one
 * session step under the asker's guard.
 */
#include "ui/study/PlayerClock.h"

#include "core/study/StudySession.h"
#include "ui/base/Asker.h"

#include <QTimer>
#include <QWidget>

namespace tarvel {

PlayerClock::PlayerClock(study::StudySession &session, Asker &asker, QWidget *errorParent)
    : QObject(errorParent), m_session(session), m_asker(asker), m_errorParent(errorParent), m_runSwitch(new QTimer(this)),
      m_step(new QTimer(this))
{
    m_runSwitch->setObjectName(QStringLiteral("Timer_JianGe"));
    m_runSwitch->setInterval(1);
    m_step->setObjectName(QStringLiteral("TimerRun"));
    m_step->setInterval(m_session.stepInterval());
    connect(m_runSwitch, &QTimer::timeout, this, [this] {
        if (m_session.tick()) {
            m_step->setInterval(m_session.stepInterval());
            m_step->start();
        }
    });
    connect(m_step, &QTimer::timeout, this, &PlayerClock::takeStep);
    connect(&m_session, &study::StudySession::runningChanged, this, [this](bool running) {
        if (running)
            m_runSwitch->start();
        else
            m_runSwitch->stop();
    });
}

void PlayerClock::takeStep()
{
    // Disarmed whatever happens, so that an error is not repeated at every
    // tick.
    m_step->stop();
    m_asker.guarded(m_errorParent, [this] { m_session.step(); });
    // The interval is refreshed here, but only a later run-switch tick starts the timer again.
    m_step->setInterval(m_session.stepInterval());
}

} // namespace tarvel
