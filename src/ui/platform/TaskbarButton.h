#pragma once

#include <memory>

class QWidget;

namespace tarvel {

// A window's button on the desktop's taskbar.
class TaskbarButton {
public:
    virtual ~TaskbarButton() = default;

    // Takes the window's button off the taskbar (shown false) or puts it
    // back, now and again each time the window is shown anew: the window
    // manager forgets it whenever the window is withdrawn.
    virtual void setShown(QWidget *window, bool shown) = 0;

    // The X11 window manager's skip-taskbar state (EWMH); elsewhere the
    // button stays as the desktop keeps it.
    static std::shared_ptr<TaskbarButton> system();
};

} // namespace tarvel
