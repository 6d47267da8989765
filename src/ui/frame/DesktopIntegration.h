#pragma once

#include <QList>
#include <QObject>

#include <memory>

class QAction;
class QMenu;
class QWidget;

namespace tarvel {

class TaskbarButton;
class TrayIcon;

// The window's place on the desktop beyond itself: the tray icon with its
// menu, and the window's taskbar button, which is off while the icon shows.
class DesktopIntegration : public QObject {
    Q_OBJECT
public:
    // commands: the tray menu's items (shared with the strip's pop-up menu,
    // in a menu of the tray's own). A null tray or taskbar is left out.
    DesktopIntegration(QWidget *window, std::shared_ptr<TrayIcon> tray, std::shared_ptr<TaskbarButton> taskbar,
                       const QList<QAction *> &commands);

    // Shows the tray icon; while it shows, the window's taskbar button is
    // off. Called again after each change of the window's form, which maps
    // the window anew with its button.
    void showInTray();
    void hideTrayIcon();
    // The window's taskbar button back (the window came to the front).
    void showTaskbarButton();
    QMenu *trayMenu() const { return m_menu; }

Q_SIGNALS:
    // The user asked for the window: a left click on the tray icon.
    void activationRequested();

private:
    QWidget *m_window;
    std::shared_ptr<TrayIcon> m_tray;
    std::shared_ptr<TaskbarButton> m_taskbar;
    QMenu *m_menu;
};

} // namespace tarvel
