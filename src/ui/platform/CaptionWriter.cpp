/*
 * Finds the window in front and reads and writes its title through xcb on X11, with a writer that
 * does nothing where there is no X11 connection; system() chooses between the two. The X11 writer
 * interns its four atoms once, at construction. caption fetches _NET_WM_NAME as UTF-8 and WM_NAME
 * in any type in one round trip, prefers the first and records which one gave the text. setCaption
 * writes the same form back, always setting WM_NAME and either setting or deleting _NET_WM_NAME.
 */
#include "ui/platform/CaptionWriter.h"

#include "ui/platform/X11Util.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace tarvel {

namespace {

// Every request is checked: an error (a window that is gone, a property of
// a wrong kind) comes back to the caller instead of Qt's error handler, and
// the server answers property requests itself, so a frozen program cannot
// hold us up.
class X11CaptionWriter final : public CaptionWriter {
public:
    X11CaptionWriter(xcb_connection_t *c, Display *display, xcb_window_t root)
        : m_c(c), m_display(display), m_root(root)
    {
        x11::internAtoms(m_c, {{"_NET_ACTIVE_WINDOW", &m_activeWindow},
                               {"_NET_WM_NAME", &m_netWmName},
                               {"UTF8_STRING", &m_utf8},
                               {"COMPOUND_TEXT", &m_compound}});
    }

    // UTF8_STRING and COMPOUND_TEXT are not required; when they fail to intern, the branches that
    // compare against them never match.
    bool available() const override { return m_activeWindow != XCB_ATOM_NONE && m_netWmName != XCB_ATOM_NONE; }

    WindowId activeWindow() override
    {
        x11::Reply<xcb_get_property_reply_t> r(property(m_root, m_activeWindow, XCB_ATOM_WINDOW));
        // At least four bytes means one 32-bit window id.
        if (r && r->type == XCB_ATOM_WINDOW && r->format == 32 && xcb_get_property_value_length(r.p) >= 4) {
            const xcb_window_t w = *static_cast<const xcb_window_t *>(xcb_get_property_value(r.p));
            // A set property that names no window, or the root, gives 0 without falling back to
            // the focus.
            if (w != XCB_WINDOW_NONE && w != m_root)
                return w;
            return 0;
        }
        // No window manager keeps the property: the input focus.
        x11::Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
        if (!focus || focus->focus == XCB_WINDOW_NONE || focus->focus == m_root || focus->focus == 1 /* PointerRoot */)
            return 0;
        return focus->focus;
    }

    std::optional<Caption> caption(WindowId window) override
    {
        const auto w = static_cast<xcb_window_t>(window);
        // Both requests go out before either answer is awaited.
        const xcb_get_property_cookie_t net = request(w, m_netWmName, m_utf8);
        const xcb_get_property_cookie_t old = request(w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY);
        xcb_generic_error_t *netError = nullptr;
        xcb_generic_error_t *oldError = nullptr;
        x11::Reply<xcb_get_property_reply_t> netReply(xcb_get_property_reply(m_c, net, &netError));
        x11::Reply<xcb_get_property_reply_t> oldReply(xcb_get_property_reply(m_c, old, &oldError));
        // An error on either request means the window is taken as gone.
        const bool gone = netError || oldError;
        std::free(netError);
        std::free(oldError);
        if (gone || !netReply || !oldReply)
            return std::nullopt;
        Caption result;
        // A missing _NET_WM_NAME, or one not of type UTF8_STRING, fails this test, so the title
        // comes from WM_NAME and unicodeName is false.
        if (netReply->type == m_utf8 && netReply->format == 8) {
            result.text = QString::fromUtf8(bytes(netReply.p));
            result.unicodeName = true;
        } else {
            result.unicodeName = false;
            result.text = decode(oldReply.p);
        }
        return result;
    }

    bool setCaption(WindowId window, const Caption &caption) override
    {
        const auto w = static_cast<xcb_window_t>(window);
        const QByteArray utf8 = caption.text.toUtf8();
        xcb_void_cookie_t netCookie;
        if (caption.unicodeName)
            netCookie = xcb_change_property_checked(m_c, XCB_PROP_MODE_REPLACE, w, m_netWmName, m_utf8, 8,
                                                    static_cast<uint32_t>(utf8.size()), utf8.constData());
        else
            netCookie = xcb_delete_property_checked(m_c, w, m_netWmName);
        // The old-style name as plain Latin-1 where the text allows it.
        const bool latin1 = std::all_of(caption.text.cbegin(), caption.text.cend(),
                                        [](QChar c) { return c.unicode() < 0x100; });
        // For example, "naïve" has every character below 0x100 and is written as STRING in Latin-1
        // bytes, while a title containing "€" (U+20AC) goes out as UTF8_STRING; an empty title
        // counts as Latin-1.
        const QByteArray old = latin1 ? caption.text.toLatin1() : utf8;
        const xcb_void_cookie_t oldCookie =
            xcb_change_property_checked(m_c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME,
                                        latin1 ? xcb_atom_t(XCB_ATOM_STRING) : m_utf8, 8, static_cast<uint32_t>(old.size()),
                                        old.constData());
        // Both changes are sent before either is checked, so there is a single wait for both
        // answers.
        xcb_generic_error_t *netError = xcb_request_check(m_c, netCookie);
        xcb_generic_error_t *oldError = xcb_request_check(m_c, oldCookie);
        const bool ok = !netError && !oldError;
        std::free(netError);
        std::free(oldError);
        return ok;
    }

private:
    // 65536 units is 262144 bytes; a longer property value is read only up to that length.
    static constexpr uint32_t kMaxLength = 64 * 1024; // in 32-bit units

    xcb_get_property_cookie_t request(xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
    {
        // Reads from offset 0 and leaves the property on the window.
        return xcb_get_property(m_c, 0, w, property, type, 0, kMaxLength);
    }

    // Returns null on an error or when no reply came; the caller takes ownership of the reply.
    xcb_get_property_reply_t *property(xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
    {
        xcb_generic_error_t *error = nullptr;
        xcb_get_property_reply_t *r = xcb_get_property_reply(m_c, request(w, property, type), &error);
        if (error) {
            std::free(error);
            std::free(r);
            return nullptr;
        }
        return r;
    }

    static QByteArray bytes(xcb_get_property_reply_t *r)
    {
        return QByteArray(static_cast<const char *>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
    }

    QString decode(xcb_get_property_reply_t *r) const
    {
        // Title text is read only from 8-bit properties; any other format gives an empty string.
        if (r->format != 8)
            return {};
        const QByteArray data = bytes(r);
        if (r->type == m_utf8)
            return QString::fromUtf8(data);
        if (r->type == m_compound && m_display) {
            XTextProperty prop;
            prop.value = reinterpret_cast<unsigned char *>(const_cast<char *>(data.constData()));
            prop.encoding = m_compound;
            prop.format = 8;
            prop.nitems = static_cast<unsigned long>(data.size());
            char **list = nullptr;
            int count = 0;
            QString text;
            // Results at or above Success are accepted, since a positive result counts characters
            // that could not be converted; the converted pieces are joined with nothing between
            // them.
            if (Xutf8TextPropertyToTextList(m_display, &prop, &list, &count) >= Success && list) {
                for (int i = 0; i < count; ++i)
                    text += QString::fromUtf8(list[i]);
                XFreeStringList(list);
            }
            return text;
        }
        // Any other type, such as STRING, is read as Latin-1.
        return QString::fromLatin1(data);
    }

    xcb_connection_t *m_c;
    Display *m_display;
    xcb_window_t m_root;
    xcb_atom_t m_activeWindow = XCB_ATOM_NONE;
    xcb_atom_t m_netWmName = XCB_ATOM_NONE;
    xcb_atom_t m_utf8 = XCB_ATOM_NONE;
    xcb_atom_t m_compound = XCB_ATOM_NONE;
};

// Where there is no X11: nothing in front, nothing written.
class NoCaptionWriter final : public CaptionWriter {
public:
    bool available() const override { return false; }
    WindowId activeWindow() override { return 0; }
    std::optional<Caption> caption(WindowId) override { return std::nullopt; }
    bool setCaption(WindowId, const Caption &) override { return false; }
};

} // namespace

std::shared_ptr<CaptionWriter> CaptionWriter::system()
{
    // Any X11 connection that Qt holds gets the X11 writer; everything else gets the writer that
    // does nothing.
    if (const auto x = x11::qtConnection())
        return std::make_shared<X11CaptionWriter>(x->c, x->display, x->root);
    return std::make_shared<NoCaptionWriter>();
}

} // namespace tarvel
