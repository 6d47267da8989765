#pragma once

#include <QObject>

namespace tarvel::study {

// The form the main window takes.
enum class DisplayMode {
    Standard = 0,    // the whole window
    Mini = 1,        // the thin strip
    WindowTitle = 2, // minimized; the shown word goes into the caption of the window in front
};

// The learner's study state, one owner for every view of it: the pages, the
// strip, the tray menu and the window frame show it and change it only
// through its intents.
class StudySession : public QObject {
    Q_OBJECT
public:
    explicit StudySession(QObject *parent = nullptr);

    // --- The window's form ---------------------------------------------
    DisplayMode mode() const { return m_mode; }
    // The form of the window itself: the mode, or while the title display
    // runs the form the window has behind it (standard or strip).
    DisplayMode windowForm() const { return m_mode == DisplayMode::WindowTitle ? m_formBehindTitle : m_mode; }
    // Full screen is a flag of the standard window only.
    bool fullScreen() const { return m_fullScreen; }

    // Into a mode. The standard window ends the strip or the title display;
    // the strip ends full screen; the title display keeps the window's form
    // behind it and, entered again, starts over.
    void enterMode(DisplayMode mode);
    // Between the standard window and the strip; from the title display the
    // window comes back in the other form than the one behind it.
    void toggleMini();
    // The title display ends and the window comes back in its form; in the
    // other modes nothing happens.
    void endTitle();
    // Ignored outside the standard window.
    void setFullScreen(bool on);
    void toggleFullScreen() { setFullScreen(!m_fullScreen); }

Q_SIGNALS:
    // Also when the title display starts over (now == before == WindowTitle).
    void modeChanged(tarvel::study::DisplayMode now, tarvel::study::DisplayMode before);
    void fullScreenChanged(bool on);

private:
    DisplayMode m_mode = DisplayMode::Standard;
    DisplayMode m_formBehindTitle = DisplayMode::Standard;
    bool m_fullScreen = false;
};

} // namespace tarvel::study
