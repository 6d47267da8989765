#pragma once

#include "ui/app/TrayIcon.h"

#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QString>

namespace tarvel::test {

// A notification area that keeps what it was given; click() is a left click.
class FakeTray : public TrayIcon {
public:
    bool shown = false;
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
    bool available() const override { return shown; }

    void click() { Q_EMIT activated(); }
};

} // namespace tarvel::test
