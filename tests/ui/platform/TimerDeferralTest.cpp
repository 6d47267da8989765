/*
 * Checks that a TimerDeferral kept in scope stops the thread's timers from firing while the event
 * loop turns. When the deferral ends, each timer that came due is expected to fire once, unless it
 * was stopped in the meantime. Queued events other than timers are still expected to arrive during
 * the wait.
 */
#include "ui/platform/TimerDeferral.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// Turns the event loop for ms milliseconds, as a wait for a sound does.
void spin(int ms)
{
    // Each processEvents call returns after at most 5 ms, so the deadline is checked often;
    // spin(150) covers about fifteen 10 ms intervals of the timers below.
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

TEST(TimerDeferral, TimersDueDuringTheWaitRunOnceAfterIt)
{
    int repeating = 0;
    int singleShots = 0;
    int stopped = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++repeating; });
    QTimer stoppedMeanwhile;
    stoppedMeanwhile.setInterval(10);
    QObject::connect(&stoppedMeanwhile, &QTimer::timeout, [&] { ++stopped; });
    ticker.start();
    stoppedMeanwhile.start();
    QTimer::singleShot(10, [&] { ++singleShots; });

    {
        TimerDeferral deferral;
        spin(150);
        EXPECT_EQ(repeating, 0);
        EXPECT_EQ(singleShots, 0);
        // Stopped before the deferral ends, this timer is expected not to fire afterwards, even
        // though it came due many times.
        stoppedMeanwhile.stop();
        ticker.setInterval(100000); // the next regular tick is far away
    }
    // The expectations below require the deferred timeouts to arrive through sendPostedEvents
    // alone, with no further turn of the loop.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(repeating, 1);
    EXPECT_EQ(singleShots, 1);
    EXPECT_EQ(stopped, 0);
    // The ticker's interval is now 100000 ms, so a second count here could only be a second
    // catch-up tick and not a regular one.
    spin(50);
    EXPECT_EQ(repeating, 1);
    EXPECT_EQ(singleShots, 1);
}

TEST(TimerDeferral, OtherEventsAreDeliveredDuringTheWait)
{
    QObject target;
    bool delivered = false;
    {
        TimerDeferral deferral;
        QMetaObject::invokeMethod(&target, [&] { delivered = true; }, Qt::QueuedConnection);
        spin(20);
        EXPECT_TRUE(delivered);
    }
}
