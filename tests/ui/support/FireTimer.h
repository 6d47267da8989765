#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>

#include <gtest/gtest.h>

namespace tarvel::test {

// Lets a running timer's time be up now, as if its interval had passed:
// the event QTimer gets from the event loop, without waiting for it.
inline void fireTimer(QTimer &timer)
{
    ASSERT_TRUE(timer.isActive()) << timer.objectName().toStdString();
    QTimerEvent elapsed(timer.timerId());
    QCoreApplication::sendEvent(&timer, &elapsed);
}

} // namespace tarvel::test
