#pragma once

#include "ui/platform/TaskbarButton.h"
#include "ui/platform/TrayIcon.h"

#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QString>

#include <optional>

namespace tarvel::test {

// A notification area that keeps what it was given; click() is a left click.
class FakeTray : public TrayIcon {
public:
    bool shown = false;
    // Whether the desktop has a notification area to show it in.
    bool host = true;
    bool hasIcon = false;
    QString tip;
    QPointer<QMenu> menu;

    void show(const QIcon &icon, const QString &t, QMenu *m) override
    {
        shown = true;
        hasIcon = !icon.isNull();
        tip = t;
        menu = m;
    }
    void hide() override
    {
        shown = false;
        menu = nullptr;
    }
    bool available() const override { return shown && host; }

    void click() { Q_EMIT activated(); }
};

// A taskbar that keeps whether the window's button was last set shown.
class FakeTaskbar : public TaskbarButton {
public:
    // Unset: never asked.
    std::optional<bool> shown;
    void setShown(QWidget *, bool s) override { shown = s; }
};

} // namespace tarvel::test
