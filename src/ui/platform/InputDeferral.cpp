#include "ui/platform/InputDeferral.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include <algorithm>

namespace tarvel {

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

InputDeferral::InputDeferral(std::function<void()> onCloseRequested)
    : m_onCloseRequested(std::move(onCloseRequested))
{
    // Application event filters see the events of the GUI thread's objects only.
    QCoreApplication::instance()->installEventFilter(this);
}

InputDeferral::~InputDeferral()
{
    QCoreApplication::instance()->removeEventFilter(this);
    // Posted, not sent: the code that waited goes on first, and whatever the
    // input sets off runs from the event loop as it would have.
    for (Held &h : m_held) {
        if (h.target)
            QCoreApplication::postEvent(h.target, h.event.release());
    }
}

bool InputDeferral::eventFilter(QObject *watched, QEvent *event)
{
    // Caught where it reaches a window, which hands it on to its widgets.
    if (!watched->isWindowType() || !isUserInput(event->type()))
        return false;
    if (event->type() != QEvent::Close) {
        m_held.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
        return true;
    }
    // Not closed yet: whoever asked learns it was not done now.
    event->ignore();
    const bool asked = std::any_of(m_held.cbegin(), m_held.cend(), [watched](const Held &h) {
        return h.target == watched && h.event->type() == QEvent::Close;
    });
    // Asked again: once is enough.
    if (!asked)
        m_held.push_back({watched, std::make_unique<QCloseEvent>()});
    if (!m_closeRequested) {
        m_closeRequested = true;
        if (m_onCloseRequested)
            m_onCloseRequested();
    }
    return true;
}

} // namespace tarvel
