#pragma once

#include "app/Application.h"
#include "app/ExitSequence.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/Navigator.h"
#include "ui/frame/TitleDisplay.h"

#include <QTest>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

namespace tarvel::test {

// The program as a test runs it: reached like its window (win->show(),
// *win to find its controls), the rest through app().
class Running {
public:
    Running() = default;
    explicit Running(std::unique_ptr<Application> app) : m_app(std::move(app)) {}

    Application &app() const { return *m_app; }
    MainWindow &operator*() const { return m_app->window(); }
    MainWindow *operator->() const { return &m_app->window(); }
    MainWindow *get() const { return m_app ? &m_app->window() : nullptr; }
    void reset() { m_app.reset(); }

private:
    std::unique_ptr<Application> m_app;
};

// A key typed into target as the user types it: the window's keys are
// shortcuts, which reach only the active window, so target's window is
// made the active one first.
inline void typeKey(QWidget *target, Qt::Key key)
{
    QWidget *window = target->window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    QTest::keyClick(target, key);
}

} // namespace tarvel::test
