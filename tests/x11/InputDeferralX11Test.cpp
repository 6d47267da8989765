// A wait that holds the user's input still hears the window manager's close
// request (WM_DELETE_WINDOW), which Qt's xcb platform counts as user input.
#include "ui/platform/InputDeferral.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace tarvel;

namespace {

// Counts close events and accepts each one, so the window hides once a close reaches it.
class CountingWindow : public QWindow {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        event->accept();
    }
};

// The window manager's side: a connection of its own sending the request.
void askToClose(xcb_window_t window)
{
    // Sends a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW straight to the window, as a
    // window manager does. It then makes a round trip so the message has reached the server before
    // the connection closes.
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    auto atom = [c](const char *name) {
        auto *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r->atom;
        std::free(r);
        return a;
    };
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
}

} // namespace

TEST(X11InputDeferral, TheWindowManagersCloseEndsTheWaitAndThenClosesTheWindow)
{
    CountingWindow window;
    window.resize(100, 100);
    window.show();
    QElapsedTimer shown;
    shown.start();
    // Waits up to five seconds for exposure, handling events in 20 ms slices.
    while (!window.isExposed() && shown.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(window.isExposed());

    QEventLoop loop;
    int reported = 0;
    {
        // The callback ends the loop. While the deferral exists, the close request must be
        // reported to it and must not reach the window.
        InputDeferral deferral([&] {
            ++reported;
            loop.quit();
        });
        QTimer::singleShot(100, [&window] { askToClose(static_cast<xcb_window_t>(window.winId())); });
        // A five-second fallback ends the loop even if the request is missed, and the two-second
        // check below tells the two outcomes apart.
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        QElapsedTimer waited;
        waited.start();
        loop.exec();
        EXPECT_LT(waited.elapsed(), 2000) << "the close request did not reach the wait";
        EXPECT_EQ(reported, 1);
        EXPECT_EQ(window.closes, 0);
    }
    // Once the scope has ended the deferral, the held close must arrive and close the window
    // exactly once.
    QElapsedTimer closing;
    closing.start();
    while (window.isVisible() && closing.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.closes, 1);
}
