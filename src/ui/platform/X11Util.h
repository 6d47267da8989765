#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

typedef struct _XDisplay Display;

namespace tarvel::x11 {

// Qt's own connection to the X11 server and its first screen's root window.
struct Connection {
    xcb_connection_t *c = nullptr;
    Display *display = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
};

// The connection, or nothing where the program does not run on X11
// (offscreen, Wayland) or before QGuiApplication exists.
std::optional<Connection> qtConnection();

// A reply of libxcb, freed with free().
template <typename T>
struct Reply {
    T *p = nullptr;
    explicit Reply(T *reply) : p(reply) {}
    ~Reply() { std::free(p); }
    Reply(const Reply &) = delete;
    Reply &operator=(const Reply &) = delete;
    T *operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

// Interns the atoms by name, all requests out before the first answer is
// awaited; an atom the server cannot make stays XCB_ATOM_NONE.
inline void internAtoms(xcb_connection_t *c, std::initializer_list<std::pair<const char *, xcb_atom_t *>> atoms)
{
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const auto &[name, atom] : atoms)
        cookies.push_back(xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name));
    auto cookie = cookies.begin();
    for (const auto &[name, atom] : atoms) {
        Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, *cookie++, nullptr));
        *atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
}

} // namespace tarvel::x11
