#pragma once

#include <QObject>

class QWidget;

namespace tarvel {

// Tells a tap of the Alt key in one window apart from Alt combinations:
// pressed and released with no other key, no modifier, no mouse button and
// no wheel turn in between. Watches the whole application, since keys and
// clicks reach the focused child first.
class AltTapFilter : public QObject {
    Q_OBJECT
public:
    // Installs itself on the application; window: the window whose taps count.
    explicit AltTapFilter(QWidget *window);
    ~AltTapFilter() override;

Q_SIGNALS:
    void altTapped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void track(QObject *watched, QEvent *event);

    QWidget *m_window;
    // An Alt press is waiting for its release to count as a tap.
    bool m_armed = false;
};

} // namespace tarvel
