#include "ui/frame/DesktopIntegration.h"

#include "ui/platform/TaskbarButton.h"
#include "ui/platform/TrayIcon.h"

#include <QIcon>
#include <QMenu>
#include <QStyle>
#include <QWidget>

namespace tarvel {

namespace {

// The product's name as the tray shows it; no sentence to translate.
const char *const kTrayTip = "BorelSoft-Tarvel 2003+";

} // namespace

DesktopIntegration::DesktopIntegration(QWidget *window, std::shared_ptr<TrayIcon> tray,
                                       std::shared_ptr<TaskbarButton> taskbar, const QList<QAction *> &commands)
    : QObject(window), m_window(window), m_tray(std::move(tray)), m_taskbar(std::move(taskbar)),
      m_menu(new QMenu(window))
{
    m_menu->addActions(commands);
    if (m_tray)
        connect(m_tray.get(), &TrayIcon::activated, this, &DesktopIntegration::activationRequested);
}

void DesktopIntegration::showInTray()
{
    if (!m_tray)
        return;
    QIcon icon = m_window->windowIcon();
    if (icon.isNull())
        icon = QIcon::fromTheme(QStringLiteral("accessories-dictionary"));
    if (icon.isNull())
        icon = m_window->style()->standardIcon(QStyle::SP_FileDialogInfoView);
    m_tray->show(icon, QString::fromLatin1(kTrayTip), m_menu);
    // Without a notification area the taskbar is the way back to a
    // minimized window.
    if (m_taskbar)
        m_taskbar->setShown(m_window, !m_tray->available());
}

void DesktopIntegration::hideTrayIcon()
{
    // The icon would outlive the window until the process ends.
    if (m_tray)
        m_tray->hide();
}

void DesktopIntegration::showTaskbarButton()
{
    if (m_taskbar)
        m_taskbar->setShown(m_window, true);
}

} // namespace tarvel
