#pragma once

#include <QObject>

class QTimer;
class QWidget;

namespace tarvel {

class Asker;

namespace study {
class StudySession;
}

// The recitation player's clock: the run switch Timer_JianGe ticks while the
// session runs and arms the step timer TimerRun, whose step the session
// takes. An error of a step is shown over the given window and the step is
// not repeated.
class PlayerClock : public QObject {
    Q_OBJECT
public:
    PlayerClock(study::StudySession &session, Asker &asker, QWidget *errorParent);

private:
    void takeStep();

    study::StudySession &m_session;
    Asker &m_asker;
    QWidget *m_errorParent;
    QTimer *m_runSwitch;
    QTimer *m_step;
};

} // namespace tarvel
