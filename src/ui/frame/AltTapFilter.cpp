#include "ui/frame/AltTapFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tarvel {

AltTapFilter::AltTapFilter(QWidget *window) : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

AltTapFilter::~AltTapFilter()
{
    qApp->removeEventFilter(this);
}

bool AltTapFilter::eventFilter(QObject *watched, QEvent *event)
{
    track(watched, event);
    return QObject::eventFilter(watched, event);
}

void AltTapFilter::track(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        break;
    case QEvent::WindowDeactivate:
    case QEvent::ApplicationDeactivate:
        // Alt+Tab and the like: the release belongs to another window.
        if (watched == m_window || watched == qApp)
            m_armed = false;
        return;
    default:
        return;
    }
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w->window() != m_window) {
        // Keys and clicks in another window (a menu, a dialog) end a tap too.
        if (w && event->type() != QEvent::KeyRelease)
            m_armed = false;
        return;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride
        || event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool alt = key->key() == Qt::Key_Alt;
        // Any other modifier held makes it a combination (Ctrl+Alt).
        const bool bare = (key->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier)) == Qt::NoModifier;
        if (event->type() == QEvent::KeyRelease) {
            if (alt && !key->isAutoRepeat() && m_armed && bare) {
                m_armed = false;
                Q_EMIT altTapped();
            }
            // Releases of other keys pressed before the Alt change nothing.
            return;
        }
        if (!alt || !bare)
            m_armed = false;
        else if (!key->isAutoRepeat()) // a held Alt repeats its press: still the same tap
            m_armed = true;
        return;
    }
    // A click or a wheel turn while Alt is held.
    m_armed = false;
}

} // namespace tarvel
