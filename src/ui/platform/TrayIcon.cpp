#include "ui/platform/TrayIcon.h"

#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

namespace tarvel {

namespace {

class QtTrayIcon final : public TrayIcon {
public:
    QtTrayIcon()
    {
        connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            // The context menu opens by itself on a right click.
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                Q_EMIT activated();
        });
    }

    ~QtTrayIcon() override
    {
        // The menu may be gone already; the icon must not reach it.
        m_icon.setContextMenu(nullptr);
    }

    void show(const QIcon &icon, const QString &tip, QMenu *menu) override
    {
        m_icon.setIcon(icon);
        m_icon.setToolTip(tip);
        m_icon.setContextMenu(menu);
        m_icon.show();
    }

    void hide() override
    {
        m_icon.hide();
        m_icon.setContextMenu(nullptr);
    }

    bool available() const override { return QSystemTrayIcon::isSystemTrayAvailable() && m_icon.isVisible(); }

private:
    QSystemTrayIcon m_icon;
};

} // namespace

std::shared_ptr<TrayIcon> TrayIcon::system()
{
    return std::make_shared<QtTrayIcon>();
}

} // namespace tarvel
