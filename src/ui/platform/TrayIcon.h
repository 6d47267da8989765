#pragma once

#include <QObject>

#include <memory>

class QIcon;
class QMenu;
class QString;

namespace tarvel {

// The program's icon in the desktop's notification area, for the whole run.
// A right click opens its menu; a left click asks for the window back.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~TrayIcon() override = default;

    // Shows the icon with its tool tip; menu: opened by a right click (the
    // caller keeps it alive while the icon is shown, or hides the icon first).
    virtual void show(const QIcon &icon, const QString &tip, QMenu *menu) = 0;
    // Takes the icon off the notification area.
    virtual void hide() = 0;
    // Whether the desktop has a notification area showing it now.
    virtual bool available() const = 0;

    // The desktop's icon: QSystemTrayIcon (a status notifier item where a
    // host is on the session bus, an embedded icon otherwise).
    static std::shared_ptr<TrayIcon> system();

Q_SIGNALS:
    // A left click (or the desktop's activation of the icon).
    void activated();
};

} // namespace tarvel
