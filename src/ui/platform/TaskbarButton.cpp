#include "ui/platform/TaskbarButton.h"

#include "ui/platform/X11Util.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace tarvel {

namespace {

// _NET_WM_STATE_SKIP_TASKBAR. A window the window manager does not manage
// (yet) carries the wanted state in its _NET_WM_STATE property, which the
// window manager reads when it takes the window on; a managed window is
// changed by a message to the root window. Qt writes the property of its own
// when it maps a window, and a window manager may be taking a window on or
// letting it go while it is set, so the state is set again each time the
// window manager takes the window on (its WM_STATE changes).
class X11TaskbarButton final : public QObject, public TaskbarButton, public QAbstractNativeEventFilter {
public:
    X11TaskbarButton(xcb_connection_t *c, xcb_window_t root) : m_c(c), m_root(root)
    {
        x11::internAtoms(m_c, {{"_NET_WM_STATE", &m_state},
                               {"_NET_WM_STATE_SKIP_TASKBAR", &m_skipTaskbar},
                               {"WM_STATE", &m_wmState}});
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~X11TaskbarButton() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    void setShown(QWidget *window, bool shown) override
    {
        if (!window || m_state == XCB_ATOM_NONE || m_skipTaskbar == XCB_ATOM_NONE)
            return;
        const bool known = m_skip.contains(window);
        m_skip.insert(window, !shown);
        if (!known) {
            window->installEventFilter(this);
            QObject::connect(window, &QObject::destroyed, this, [this, window] { m_skip.remove(window); });
        }
        apply(window);
    }

protected:
    // A window shown anew carries the state before it maps.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *widget = qobject_cast<QWidget *>(watched); widget && m_skip.contains(widget))
                apply(widget);
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
        if (notify->atom != m_wmState || notify->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        for (auto it = m_skip.cbegin(); it != m_skip.cend(); ++it) {
            if (nativeWindow(it.key()) == notify->window) {
                apply(it.key());
                break;
            }
        }
        return false;
    }

private:
    // The widget's X11 window as it is now (changing a window's flags makes
    // a new one); none before it is made.
    static xcb_window_t nativeWindow(const QWidget *widget)
    {
        const QWindow *handle = widget->windowHandle();
        return handle && handle->handle() ? static_cast<xcb_window_t>(handle->winId()) : xcb_window_t(XCB_WINDOW_NONE);
    }

    void apply(QWidget *widget)
    {
        const xcb_window_t w = nativeWindow(widget);
        if (w == XCB_WINDOW_NONE)
            return;
        const bool skip = m_skip.value(widget);
        if (managed(w))
            sendState(w, skip);
        else
            writeState(w, skip);
    }

    // Whether the window manager manages the window (ICCCM WM_STATE normal or
    // iconic).
    bool managed(xcb_window_t w)
    {
        if (m_wmState == XCB_ATOM_NONE)
            return false;
        xcb_generic_error_t *error = nullptr;
        x11::Reply<xcb_get_property_reply_t> r(
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, w, m_wmState, m_wmState, 0, 2), &error));
        std::free(error);
        if (!r || r->format != 32 || xcb_get_property_value_length(r.p) < 4)
            return false;
        const uint32_t state = *static_cast<const uint32_t *>(xcb_get_property_value(r.p));
        return state == 1 /* NormalState */ || state == 3 /* IconicState */;
    }

    void sendState(xcb_window_t w, bool skip)
    {
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = w;
        ev.type = m_state;
        ev.data.data32[0] = skip ? 1 : 0; // _NET_WM_STATE_ADD / _REMOVE
        ev.data.data32[1] = m_skipTaskbar;
        ev.data.data32[3] = 1; // from an application
        const xcb_void_cookie_t cookie = xcb_send_event_checked(
            m_c, 0, m_root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char *>(&ev));
        std::free(xcb_request_check(m_c, cookie));
    }

    void writeState(xcb_window_t w, bool skip)
    {
        xcb_generic_error_t *error = nullptr;
        x11::Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, w, m_state, XCB_ATOM_ATOM, 0, 1024), &error));
        if (error) {
            std::free(error);
            return;
        }
        std::vector<xcb_atom_t> atoms;
        if (r && r->type == XCB_ATOM_ATOM && r->format == 32) {
            const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(r.p));
            atoms.assign(data, data + xcb_get_property_value_length(r.p) / 4);
        }
        const auto it = std::find(atoms.begin(), atoms.end(), m_skipTaskbar);
        if (skip == (it != atoms.end()))
            return;
        if (skip)
            atoms.push_back(m_skipTaskbar);
        else
            atoms.erase(it);
        const xcb_void_cookie_t cookie =
            atoms.empty() ? xcb_delete_property_checked(m_c, w, m_state)
                          : xcb_change_property_checked(m_c, XCB_PROP_MODE_REPLACE, w, m_state, XCB_ATOM_ATOM, 32,
                                                        static_cast<uint32_t>(atoms.size()), atoms.data());
        std::free(xcb_request_check(m_c, cookie));
    }

    xcb_connection_t *m_c;
    xcb_window_t m_root;
    xcb_atom_t m_state = XCB_ATOM_NONE;
    xcb_atom_t m_skipTaskbar = XCB_ATOM_NONE;
    xcb_atom_t m_wmState = XCB_ATOM_NONE;
    // The windows whose button is set, and whether it is off the taskbar.
    QHash<QWidget *, bool> m_skip;
};

class NoTaskbarButton final : public TaskbarButton {
public:
    void setShown(QWidget *, bool) override {}
};

} // namespace

std::shared_ptr<TaskbarButton> TaskbarButton::system()
{
    if (const auto x = x11::qtConnection())
        return std::make_shared<X11TaskbarButton>(x->c, x->root);
    return std::make_shared<NoTaskbarButton>();
}

} // namespace tarvel
