// The main window's own state: restored at the start, saved at the end, and
// what follows the window's form.
#include "ui/frame/MainWindow.h"

#include "core/base/AppContext.h"
#include "core/base/IniFile.h"
#include "core/base/WindowKeys.h"
#include "core/study/StudySession.h"
#include "ui/base/Icons.h"
#include "ui/base/Widgets.h"
#include "ui/frame/MiniWindow.h"
#include "ui/frame/OutlookBar.h"
#include "ui/frame/StatusBar.h"
#include "ui/frame/WindowGeometry.h"

#include <QAction>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>

namespace tarvel {

bool MainWindow::restoreWindowState()
{
    IniFile &ini = m_ctx.setupIni();
    FrameState &st = m_modes->state();
    st.miniRowHeight = m_strip->firstRowHeight();

    st.pinned = keys::kAlwaysOnTop.read(ini);
    st.showPageTitles = keys::kShowPageTitles.read(ini);

    menuBar()->setVisible(keys::kShowMenu.read(ini));
    const bool shortBar = keys::kShowShortBar.read(ini);
    m_quickBar->setVisible(shortBar);
    m_parts.showMX->setChecked(shortBar);
    const bool status = keys::kShowStatusBar.read(ini);
    statusBar()->setVisible(status);
    m_parts.hideStatus->setChecked(status);

    const bool onTop = keys::kAlwaysOnTop.read(ini);
    m_parts.onTop->setChecked(onTop);
    m_modes->setOnTop(onTop);

    // A stored place or size that does not fit the screen (another monitor,
    // a hand-edited file) is brought onto its available area.
    geometry::placeWindow(this, keys::kLeft.read(ini), keys::kTop.read(ini), keys::kWidth.read(ini),
                          keys::kHeight.read(ini));
    st.normalWidth = width();
    st.normalHeight = height();
    applyStoredWindowState();
    // The strip is entered once the pages are ready.
    return keys::kShowMiniWin.read(ini);
}

void MainWindow::applyStoredWindowState()
{
    switch (keys::kWindowsState.read(m_ctx.setupIni())) {
    case 0:
        setWindowState(Qt::WindowNoState);
        break;
    case 1:
        setWindowState(Qt::WindowMinimized);
        break;
    case 2:
        setWindowState(Qt::WindowMaximized);
        break;
    default:
        break;
    }
}

void MainWindow::writeWindowState()
{
    // Full screen is not stored: leaving it gives the normal state.
    const int state = m_modes->fullScreen() ? 0 : isMinimized() ? 1 : isMaximized() ? 2 : 0;
    keys::kWindowsState.write(m_ctx.setupIni(), state);
}

void MainWindow::saveSettings(IniFile &ini)
{
    const FrameState &st = m_modes->state();
    keys::kAlwaysOnTop.write(ini, m_parts.onTop->isChecked());
    keys::kShowPageTitlesWritten.write(ini, st.showPageTitles);
    keys::kShowMiniWin.write(ini, m_session.windowForm() == study::DisplayMode::Mini);
    keys::kShowMenu.write(ini, m_modes->storedVisible(menuBar()));
    keys::kShowShortBar.write(ini, m_modes->storedVisible(m_quickBar));
    keys::kShowStatusBar.write(ini, m_modes->storedVisible(statusBar()));
    keys::kShowTitle.write(ini, st.showPageTitles);
    // Full screen is left at the next start; the place and size before it are kept.
    const QRect before = m_modes->geometryBeforeFullScreen();
    const bool keepBefore = m_modes->fullScreen() && before.isValid();
    // The strip keeps the standard window's size and place for the next start.
    const QRect geo = keepBefore              ? before
                      : m_modes->fullScreen() ? normalGeometry()
                                              : m_modes->normalGeometry();
    const QPoint pos = keepBefore              ? m_modes->positionBeforeFullScreen()
                       : m_modes->fullScreen() ? normalGeometry().topLeft()
                                               : m_modes->normalPosition();
    keys::kHeight.write(ini, geo.height());
    keys::kWidth.write(ini, geo.width());
    keys::kLeft.write(ini, pos.x());
    keys::kTop.write(ini, pos.y());
    m_status->setMessage(m_ctx.messageText(QStringLiteral("120")), StatusBar::kUntilReplaced);
    writeWindowState();
    m_status->setMessage(m_ctx.messageText(QStringLiteral("121")), StatusBar::kUntilReplaced);
    m_strip->writeColors(ini);
}

void MainWindow::updateStripItem()
{
    const bool mini = m_session.windowForm() == study::DisplayMode::Mini;
    QAction *item = m_commands.stripToggle;
    item->setText(caption(mini ? "N7" : "tbGoMiniWin"));
    item->setIcon(icons::get(mini ? QStringLiteral("window-maximize") : QStringLiteral("view-restore")));
}

void MainWindow::offerTitleDisplay(bool available, const QString &why)
{
    m_titleButton->setEnabled(available);
    m_titleButton->setToolTip(widgets::plainText(why));
    m_commands.titleDisplay->setEnabled(available);
    m_commands.titleDisplay->setToolTip(widgets::plainText(why));
}

void MainWindow::bringToFront()
{
    // Full screen and maximized stay as they were; only minimized ends.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

} // namespace tarvel
