/*
 * Finds Qt's X11 connection through its native interface and pairs it with the Xlib display and
 * the first screen's root window. No application, no X11 or no screen gives nothing.
 */
#include "ui/platform/X11Util.h"

#include <QGuiApplication>

namespace tarvel::x11 {

std::optional<Connection> qtConnection()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return std::nullopt;
    const xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // rem counts the screens left in the setup; zero means there is no root window to give.
    if (!it.rem)
        return std::nullopt;
    return Connection{c, x11->display(), it.data->root};
}

} // namespace tarvel::x11
