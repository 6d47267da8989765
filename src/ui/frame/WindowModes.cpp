#include "ui/frame/WindowModes.h"

#include "core/base/AppContext.h"
#include "core/base/WindowKeys.h"
#include "core/study/StudySession.h"
#include "ui/frame/MiniWindow.h"
#include "ui/frame/OutlookBar.h"
#include "ui/frame/WindowGeometry.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QDockWidget>
#include <QLayout>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

namespace tarvel {

WindowModes::WindowModes(AppContext &ctx, study::StudySession &session, const FrameParts &parts)
    : m_ctx(ctx), m_session(session), m_parts(parts), m_win(*parts.window)
{
    if (m_parts.mini) {
        connect(m_parts.mini, &MiniWindow::heightWanted, this, &WindowModes::setMiniHeight);
        connect(m_parts.mini, &MiniWindow::dragged, this, &WindowModes::dragMini);
    }
    connect(&m_session, &study::StudySession::modeChanged, this, &WindowModes::applyMode);
    connect(&m_session, &study::StudySession::fullScreenChanged, this, &WindowModes::applyFullScreen);
    m_win.installEventFilter(this);
    m_outerTimer.setInterval(50);
    connect(&m_outerTimer, &QTimer::timeout, this, &WindowModes::settleStandard);
}

void WindowModes::toggleChecked(QAction *action)
{
    action->setChecked(!action->isChecked());
}

void WindowModes::toggleOnTop()
{
    toggleChecked(m_parts.onTop);
    toggleChecked(m_parts.onTopPopup);
    setOnTop(m_parts.onTop->isChecked());
}

void WindowModes::setOnTop(bool on)
{
    setFrame(m_win.windowFlags().testFlag(Qt::FramelessWindowHint), on);
}

void WindowModes::setFrame(bool frameless, bool onTop)
{
    Qt::WindowFlags flags = m_win.windowFlags();
    flags.setFlag(Qt::FramelessWindowHint, frameless);
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (flags == m_win.windowFlags())
        return;
    // Changing the flags hides a shown window.
    const bool shown = m_win.isVisible();
    m_win.setWindowFlags(flags);
    if (shown)
        m_win.show();
}

bool WindowModes::miniOn() const
{
    return m_parts.mini && !m_parts.mini->isHidden();
}

QRect WindowModes::normalGeometry() const
{
    return miniOn() ? m_beforeMini : m_win.geometry();
}

QPoint WindowModes::normalPosition() const
{
    return miniOn() ? m_posBeforeMini : m_win.pos();
}

void WindowModes::applyMode(study::DisplayMode now, study::DisplayMode before)
{
    using study::DisplayMode;
    const bool strip = m_session.windowForm() == DisplayMode::Mini;
    m_parts.showMiniWin->setChecked(strip);
    // Back from minimized for any form but the title display's.
    if (now != DisplayMode::WindowTitle && m_win.isMinimized())
        m_win.setWindowState(m_win.windowState() & ~Qt::WindowMinimized);
    if (strip != miniOn()) {
        if (strip)
            enterStrip();
        else
            leaveStrip();
    }
    if (now == DisplayMode::WindowTitle && before != DisplayMode::WindowTitle)
        m_win.showMinimized();
}

void WindowModes::enterStrip()
{
    if (m_win.isMaximized()) {
        m_beforeMini = m_win.normalGeometry();
        m_posBeforeMini = m_beforeMini.topLeft() - QPoint(m_frame.left(), m_frame.top());
        m_win.setWindowState(m_win.windowState() & ~Qt::WindowMaximized);
    } else {
        noteFrame();
        m_beforeMini = m_win.geometry();
        m_posBeforeMini = m_win.pos();
    }
    m_state.normalWidth = m_beforeMini.width();
    m_state.normalHeight = m_beforeMini.height();
    m_menuBeforeMini = !m_win.menuBar()->isHidden();
    m_statusBeforeMini = !m_win.statusBar()->isHidden();
    m_win.menuBar()->hide();
    m_parts.normalWin->hide();
    if (m_parts.splitter)
        m_parts.splitter->hide();
    m_win.statusBar()->hide();
    m_parts.mini->show();
    setFrame(true, true);
    m_parts.mini->setExpanded(false);
    readAlign();
}

void WindowModes::leaveStrip()
{
    m_parts.mini->hide();
    m_win.menuBar()->setVisible(m_menuBeforeMini);
    m_parts.normalWin->show();
    if (m_parts.splitter)
        m_parts.splitter->show();
    m_win.statusBar()->setVisible(m_statusBeforeMini);
    m_win.unsetCursor();
    setFrame(false, m_parts.onTop->isChecked());
    writeAlign();
    m_align = WindowAlign::None;
    // Back at the size and place before, on the screen the strip is on.
    const QRect area = geometry::availableAreaAt(m_win.geometry().center());
    QRect outer(m_posBeforeMini, QSize(m_state.normalWidth, m_state.normalHeight).grownBy(m_frame));
    if (!area.isEmpty())
        outer = geometry::fitToArea(outer.left(), outer.top(), outer.width(), outer.height(), area);
    if (m_frame.isNull()) {
        // The border is not known yet (the window came up as the strip):
        // the outer corner, put right once the border is known.
        m_win.resize(outer.size());
        m_win.move(outer.topLeft());
        m_wantedSize = outer.size();
    } else {
        // The window is new to the window system, which has not told the
        // border again: the client area, placed inside the border seen
        // before, comes back exactly where it was.
        m_win.setGeometry(outer.marginsRemoved(m_frame));
        m_wantedSize = outer.marginsRemoved(m_frame).size();
    }
    // The window system may still answer the strip's last requests (a
    // height of one row, which the standard window's minimum then grows):
    // the place and size are checked until they hold.
    m_wantedCorner = outer.topLeft();
    m_settleTries = 40;
    m_settledTicks = 0;
    m_outerTimer.start();
}

void WindowModes::noteFrame()
{
    if (m_win.windowFlags().testFlag(Qt::FramelessWindowHint) || !m_win.isVisible())
        return;
    const QRect frame = m_win.frameGeometry();
    const QRect client = m_win.geometry();
    const QMargins border(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                          frame.bottom() - client.bottom());
    if (!border.isNull())
        m_frame = border;
}

void WindowModes::settleStandard()
{
    noteFrame();
    const bool leftAlone =
        miniOn() || (m_win.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    if (leftAlone || --m_settleTries < 0) {
        m_outerTimer.stop();
        return;
    }
    if (m_frame.isNull())
        return;
    if (m_win.frameGeometry().topLeft() == m_wantedCorner && m_win.size() == m_wantedSize) {
        if (++m_settledTicks >= 3)
            m_outerTimer.stop();
        return;
    }
    m_settledTicks = 0;
    m_win.resize(m_wantedSize);
    m_win.move(m_wantedCorner);
}

void WindowModes::settleStrip()
{
    if (!miniOn())
        return;
    m_parts.mini->setExpanded(m_parts.mini->expanded());
    applyAlign();
}

void WindowModes::applyFullScreen(bool on)
{
    m_parts.fullScreen->setChecked(on);
    m_parts.fullScreenButton->setChecked(on);
    if (on) {
        // Taken before the bars change, which may move the window.
        m_stateBeforeFullScreen = m_win.windowState() & ~Qt::WindowFullScreen;
        m_beforeFullScreen = m_win.isMaximized() || m_win.isMinimized() ? QRect() : m_win.geometry();
        m_posBeforeFullScreen = m_win.pos();
    }
    toggleAllBars();
    if (on) {
        m_win.setWindowState(m_win.windowState() | Qt::WindowFullScreen);
    } else {
        m_win.setWindowState(m_stateBeforeFullScreen);
        // The same place and size as before, also when the bars are back.
        if (!m_stateBeforeFullScreen.testAnyFlags(Qt::WindowMaximized | Qt::WindowMinimized)
            && m_beforeFullScreen.isValid())
            m_win.setGeometry(m_beforeFullScreen);
    }
}

void WindowModes::setMiniHeight(int height)
{
    if (!miniOn())
        return;
    // Taken before the layouts grow the window to a row shown.
    QRect g = m_win.geometry();
    // The layouts take the strip's new rows at once, so that the window's
    // minimum allows the new height.
    for (QWidget *w = m_parts.mini; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (QLayout *layout = w->layout())
            layout->activate();
    if (m_align == WindowAlign::Bottom)
        g.setTop(g.bottom() + 1 - height);
    else
        g.setHeight(height);
    m_win.setGeometry(g);
}

void WindowModes::dragMini(const QPoint &delta)
{
    if (miniOn())
        m_win.move(m_win.pos() + delta);
}

bool WindowModes::onTop() const
{
    return m_win.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool WindowModes::fullScreen() const
{
    return m_session.fullScreen();
}

void WindowModes::toggleAllBars()
{
    QAction *item = m_parts.showMX;
    toggleChecked(item);
    m_parts.quickBar->setVisible(item->isChecked());
    m_parts.panelDock->setVisible(item->isChecked());
    toggleMenuBar();
    toggleToolBar();
    toggleStatusBar();
}

void WindowModes::toggleMenuBar()
{
    toggleChecked(m_parts.hideMenu);
    m_win.menuBar()->setVisible(m_win.menuBar()->isHidden());
}

void WindowModes::toggleToolBar()
{
    toggleChecked(m_parts.showBar);
    toggleChecked(m_parts.hideBar);
    m_parts.toolBar->setVisible(m_parts.toolBar->isHidden());
}

void WindowModes::toggleStatusBar()
{
    toggleChecked(m_parts.hideStatus);
    m_win.statusBar()->setVisible(m_win.statusBar()->isHidden());
}

bool WindowModes::storedVisible(const QWidget *bar) const
{
    if (miniOn() && bar == m_win.menuBar())
        return m_menuBeforeMini;
    if (miniOn() && bar == m_win.statusBar())
        return m_statusBeforeMini;
    return bar->isHidden() == fullScreen();
}

void WindowModes::togglePageTabs()
{
    QAction *item = m_parts.showPageTitle;
    toggleChecked(item);
    m_state.showPageTitles = item->isChecked();
    applyPageTabs();
}

void WindowModes::applyPageTabs()
{
    m_parts.pages->tabBar()->setVisible(m_state.showPageTitles);
}

void WindowModes::readAlign()
{
    const int code = keys::kAlign.read(m_ctx.setupIni());
    if (code >= 0 && code <= static_cast<int>(WindowAlign::Top))
        m_align = static_cast<WindowAlign>(code);
    applyAlign();
}

void WindowModes::writeAlign()
{
    keys::kAlign.write(m_ctx.setupIni(), static_cast<int>(m_align));
}

void WindowModes::dockAtTop()
{
    setAlign(WindowAlign::Top);
}

void WindowModes::dockAtBottom()
{
    setAlign(WindowAlign::Bottom);
}

void WindowModes::undock()
{
    setAlign(WindowAlign::None);
}

void WindowModes::setAlign(WindowAlign align)
{
    m_align = align;
    applyAlign();
}

void WindowModes::applyAlign()
{
    QScreen *screen = m_win.screen();
    if (!screen)
        return;
    const QRect work = screen->availableGeometry();
    const QRect client = m_win.geometry();
    const QRect frame = m_win.windowFlags().testFlag(Qt::FramelessWindowHint) ? client : m_win.frameGeometry();
    // A frameless window's frame is its client area, whatever the window
    // system reported before the border went.
    const QMargins border = m_win.windowFlags().testFlag(Qt::FramelessWindowHint)
                                ? QMargins()
                                : QMargins(client.left() - frame.left(), client.top() - frame.top(),
                                           frame.right() - client.right(), frame.bottom() - client.bottom());
    QRect target;
    switch (m_align) {
    case WindowAlign::Top:
        target = QRect(work.left(), work.top(), work.width(), frame.height());
        break;
    case WindowAlign::Bottom:
        target = QRect(work.left(), work.bottom() + 1 - frame.height(), work.width(), frame.height());
        break;
    case WindowAlign::Left:
        target = QRect(work.left(), work.top(), frame.width(), work.height());
        break;
    case WindowAlign::Right:
        target = QRect(work.right() + 1 - frame.width(), work.top(), frame.width(), work.height());
        break;
    case WindowAlign::Client:
        target = work;
        break;
    case WindowAlign::None:
    case WindowAlign::Custom:
        // The strip stays where it is, wholly on its screen (a standard
        // window wider than the screen gives its width to the strip).
        if (const QRect area = geometry::availableAreaAt(client.center()); miniOn() && !area.isEmpty()) {
            const QRect fitted =
                geometry::fitToArea(client.left(), client.top(), client.width(), client.height(), area);
            if (fitted != client)
                m_win.setGeometry(fitted);
        }
        return;
    }
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && !m_dockWarned) {
        // The compositor places the windows; the request below is only a wish.
        m_dockWarned = true;
        Q_EMIT messageShown(m_ctx.messageText(QStringLiteral("114"),
                                              QStringLiteral("The window system places the windows itself: "
                                                             "the mini window cannot dock at a screen edge.")));
    }
    m_win.setGeometry(target.marginsRemoved(border));
}

void WindowModes::trackMousePosition(QWidget *w)
{
    if (!w)
        return;
    // A scroll area's mouse events arrive at its viewport.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
        w = area->viewport();
    w->setMouseTracking(true);
    w->installEventFilter(this);
    m_tracked.append(w);
}

void WindowModes::reportPointer(const QPoint &pos)
{
    Q_EMIT pointerMoved(pos);
}

bool WindowModes::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == &m_win) {
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate)
            noteFrame();
        // A start in the strip shaped the window before it was shown: the
        // window system's first placement is shaped again.
        if (type == QEvent::Show && miniOn())
            QTimer::singleShot(0, this, &WindowModes::settleStrip);
        return QObject::eventFilter(watched, event);
    }
    if (type == QEvent::MouseMove && m_tracked.contains(qobject_cast<QWidget *>(watched)))
        reportPointer(static_cast<QMouseEvent *>(event)->position().toPoint());
    return QObject::eventFilter(watched, event);
}

} // namespace tarvel
