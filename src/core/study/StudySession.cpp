#include "core/study/StudySession.h"

namespace tarvel::study {

StudySession::StudySession(QObject *parent) : QObject(parent) {}

void StudySession::enterMode(DisplayMode mode)
{
    const DisplayMode before = m_mode;
    if (mode == before && mode != DisplayMode::WindowTitle)
        return;
    if (mode == DisplayMode::Mini)
        setFullScreen(false);
    if (mode == DisplayMode::WindowTitle)
        m_formBehindTitle = windowForm();
    m_mode = mode;
    Q_EMIT modeChanged(mode, before);
}

void StudySession::toggleMini()
{
    enterMode(windowForm() == DisplayMode::Mini ? DisplayMode::Standard : DisplayMode::Mini);
}

void StudySession::endTitle()
{
    if (m_mode == DisplayMode::WindowTitle)
        enterMode(m_formBehindTitle);
}

void StudySession::setFullScreen(bool on)
{
    if (on == m_fullScreen || (on && m_mode != DisplayMode::Standard))
        return;
    m_fullScreen = on;
    Q_EMIT fullScreenChanged(on);
}

} // namespace tarvel::study
