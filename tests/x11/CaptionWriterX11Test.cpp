// The caption writer against a real X server (run by x11_captions.sh under
// Xvfb): plain windows made on a second connection stand for other programs.
#include "ui/platform/CaptionWriter.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace tarvel;

namespace {

// Another program's connection and its windows.
struct Other {
    // Each Other opens its own X connection on the display named by DISPLAY, separate from Qt's.
    // Windows made here therefore belong to another client, as another program's windows would.
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    // Uses the root window of the first screen.
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    ~Other() { xcb_disconnect(c); }

    // Interns the atom by name. With only_if_exists set to 0, the atom is created if the server
    // does not know it yet.
    xcb_atom_t atom(const char *name)
    {
        auto *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r->atom;
        std::free(r);
        return a;
    }

    xcb_window_t window()
    {
        // Creates an unmapped 100 by 100 child of the root. The sync makes sure it exists on the
        // server before the writer's own connection looks at it.
        const xcb_window_t w = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, root, 0, 0, 100, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_aux_sync();
        return w;
    }

    // Getting the input focus needs a reply, so once that reply returns the server has handled
    // every request sent before it.
    void xcb_aux_sync() { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

    void set(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, const QByteArray &value)
    {
        // Format 8 stores the value as plain bytes, and REPLACE discards any earlier value.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, type, 8, uint32_t(value.size()), value.constData());
        xcb_aux_sync();
    }

    // The property's type and bytes; type 0 when it is absent.
    std::pair<xcb_atom_t, QByteArray> get(xcb_window_t w, xcb_atom_t property)
    {
        // Asks for up to 4096 32-bit units of any type. When the property is absent, the reply's
        // type is none.
        auto *r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
                                         nullptr);
        std::pair<xcb_atom_t, QByteArray> result{r->type, QByteArray(static_cast<const char *>(xcb_get_property_value(r)),
                                                                     xcb_get_property_value_length(r))};
        std::free(r);
        return result;
    }

    void activate(xcb_window_t w)
    {
        // Publishes _NET_ACTIVE_WINDOW on the root directly, as one 32-bit window id, in the form
        // a window manager uses.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1, &w);
        xcb_aux_sync();
    }
};

} // namespace

TEST(X11Captions, ActiveWindowFromTheRootAndNoneForTheRootOrZero)
{
    Other other;
    auto writer = CaptionWriter::system();
    ASSERT_TRUE(writer->available());
    const xcb_window_t a = other.window();
    other.activate(a);
    EXPECT_EQ(writer->activeWindow(), a);
    // Both 0 and the root itself must read back as no active window.
    for (xcb_window_t none : {xcb_window_t(0), other.root}) {
        other.activate(none);
        EXPECT_EQ(writer->activeWindow(), 0u);
    }
}

TEST(X11Captions, ReadsTheUnicodeNameElseTheOldName)
{
    Other other;
    auto writer = CaptionWriter::system();
    const xcb_window_t both = other.window();
    // Both names are set, and the Unicode name must win. The flag in the Caption is true only when
    // the text came from _NET_WM_NAME.
    other.set(both, other.atom("_NET_WM_NAME"), other.atom("UTF8_STRING"), QStringLiteral(u"编辑器 – notes").toUtf8());
    other.set(both, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "notes");
    const xcb_window_t old = other.window();
    // The legacy STRING name is Latin-1, so the byte after caf must read back as é.
    other.set(old, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "caf\xe9");
    const xcb_window_t bare = other.window();

    EXPECT_EQ(writer->caption(both), (CaptionWriter::Caption{QStringLiteral(u"编辑器 – notes"), true}));
    EXPECT_EQ(writer->caption(old), (CaptionWriter::Caption{QStringLiteral(u"café"), false}));
    // A window with no name reads as an empty caption rather than nullopt.
    EXPECT_EQ(writer->caption(bare), (CaptionWriter::Caption{QString(), false}));
}

TEST(X11Captions, WritesBothNamesAndTakesAnAbsentUnicodeNameAwayAgain)
{
    Other other;
    auto writer = CaptionWriter::system();
    const xcb_atom_t net = other.atom("_NET_WM_NAME");
    const xcb_atom_t utf8 = other.atom("UTF8_STRING");
    const xcb_window_t w = other.window();
    other.set(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "xterm");

    const QString marked = QStringLiteral(u"abate  减轻   ---  “xterm”");
    // With the flag set, the same UTF-8 bytes go to _NET_WM_NAME as UTF8_STRING and to WM_NAME as
    // well.
    ASSERT_TRUE(writer->setCaption(w, {marked, true}));
    EXPECT_EQ(other.get(w, net), std::make_pair(utf8, marked.toUtf8()));
    EXPECT_EQ(other.get(w, XCB_ATOM_WM_NAME).second, marked.toUtf8());
    EXPECT_EQ(writer->caption(w), (CaptionWriter::Caption{marked, true}));

    // Clearing the flag deletes _NET_WM_NAME and writes WM_NAME back as a plain STRING.
    ASSERT_TRUE(writer->setCaption(w, {QStringLiteral("xterm"), false}));
    EXPECT_EQ(other.get(w, net).first, xcb_atom_t(XCB_ATOM_NONE));
    EXPECT_EQ(other.get(w, XCB_ATOM_WM_NAME), std::make_pair(xcb_atom_t(XCB_ATOM_STRING), QByteArray("xterm")));
}

TEST(X11Captions, AWindowThatIsGoneIsReportedNotFatal)
{
    Other other;
    auto writer = CaptionWriter::system();
    const xcb_window_t w = other.window();
    xcb_destroy_window(other.c, w);
    other.xcb_aux_sync();
    // Reading a destroyed window gives nullopt and writing it gives false, in both modes, instead
    // of ending the program.
    EXPECT_EQ(writer->caption(w), std::nullopt);
    EXPECT_FALSE(writer->setCaption(w, {QStringLiteral("x"), true}));
    EXPECT_FALSE(writer->setCaption(w, {QStringLiteral("x"), false}));
    // A stale active window is passed on; reading it finds it gone.
    other.activate(w);
    EXPECT_EQ(writer->caption(writer->activeWindow()), std::nullopt);
    // The connection still works.
    const xcb_window_t next = other.window();
    // A later write to a new window succeeding shows the earlier errors left the writer's
    // connection usable.
    EXPECT_TRUE(writer->setCaption(next, {QStringLiteral("ok"), true}));
}

int main(int argc, char **argv)
{
    // Forces Qt's xcb platform before the application object is made, so the writer works against
    // the X server.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
