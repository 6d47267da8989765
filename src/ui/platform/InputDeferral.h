#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QEvent;

namespace tarvel {

// While it exists, the user's input to the GUI thread's windows (keys, mouse,
// wheel, touch, and requests to close a window) is held back; when it ends,
// the held events reach their windows again, in the order they came. A
// request to close a window is also reported at once, so that a wait can end
// early instead of keeping the window open. Used around a wait that keeps the
// event loop turning (so windows repaint) while the program must not act on
// the user's input in the middle of it.
//
// Events are caught where they reach a window (before any widget sees them);
// keyboard shortcuts, which Qt matches before that, are not held. A top-level
// widget's close() reaches its window as the window manager's request does,
// so it is held as well.
class InputDeferral : public QObject {
    Q_OBJECT
public:
    explicit InputDeferral(std::function<void()> onCloseRequested = {});
    ~InputDeferral() override;

    InputDeferral(const InputDeferral &) = delete;
    InputDeferral &operator=(const InputDeferral &) = delete;

    bool closeRequested() const { return m_closeRequested; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Held {
        QPointer<QObject> target;
        std::unique_ptr<QEvent> event;
    };
    std::vector<Held> m_held;
    std::function<void()> m_onCloseRequested;
    bool m_closeRequested = false;
};

} // namespace tarvel
