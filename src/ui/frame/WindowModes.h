#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>

class QAction;
class QDockWidget;
class QMainWindow;
class QTabWidget;
class QToolBar;
class QWidget;

namespace tarvel {

class AppContext;
class MiniWindow;
namespace study {
class StudySession;
enum class DisplayMode;
}

// What the modes act on: the window, its bars and pages, and the menu items
// whose check marks they keep.
struct FrameParts {
    QMainWindow *window = nullptr; // its menu bar and status bar too
    QWidget *quickBar = nullptr;
    QDockWidget *panelDock = nullptr;
    QToolBar *toolBar = nullptr;
    QTabWidget *pages = nullptr;
    QAction *onTop = nullptr;
    QAction *onTopPopup = nullptr;
    QAction *fullScreen = nullptr;
    QAction *fullScreenButton = nullptr;
    QAction *showMX = nullptr;
    QAction *showBar = nullptr;
    QAction *showPageTitle = nullptr;
    QAction *hideMenu = nullptr;
    QAction *hideBar = nullptr;
    QAction *hideStatus = nullptr;
    MiniWindow *mini = nullptr;       // the strip
    QWidget *normalWin = nullptr;     // the standard content
    QWidget *splitter = nullptr;      // the line between them
    QAction *showMiniWin = nullptr;   // its check mark: the window's form is the strip
};

// The frame's flags and sizes, restored at start-up from Setup.ini.
struct FrameState {
    bool pinned = true;         // the mini window's nail
    bool showPageTitles = true; // the page tabs are shown
    int miniRowHeight = 22;     // collapsed height of the mini window
    int normalWidth = 600;      // client size to restore when the mini window is left
    int normalHeight = 800;
};

// Screen-edge docking, in the order of the stored codes 0 to 6.
enum class WindowAlign { None = 0, Bottom = 1, Client = 2, Custom = 3, Left = 4, Right = 5, Top = 6 };

// The main window's frame as a view of the session's form (the standard
// window, the strip, minimized for the title display; full screen), and the
// frame's own toggles: always on top, the bars, the page tabs, docking to a
// screen edge and the split of the display page. Most toggles invert the
// current state rather than set it.
class WindowModes : public QObject {
    Q_OBJECT
public:
    // parts: all set; ctx: the docking setting in Setup.ini; session: the
    // form, followed from its signals.
    WindowModes(AppContext &ctx, study::StudySession &session, const FrameParts &parts);

    FrameState &state() { return m_state; }
    const FrameState &state() const { return m_state; }

    // Always on top: inverts mnOnTop and, separately, mnOnTopPU; the window
    // stays on top exactly when mnOnTop is checked.
    void toggleOnTop();
    // Applies the window's stay-on-top flag.
    void setOnTop(bool on);
    bool onTop() const;

    // The session's full-screen flag, as the window shows it.
    bool fullScreen() const;
    // The window's place and client size as they were before full screen
    // (invalid when that was maximised or minimised).
    QRect geometryBeforeFullScreen() const { return m_beforeFullScreen; }
    // Its outer top-left corner then, as pos() gives it.
    QPoint positionBeforeFullScreen() const { return m_posBeforeFullScreen; }

    // The bars: each inverts its check marks and its bar's visibility.
    void toggleAllBars();
    void toggleMenuBar();
    void toggleToolBar();
    void toggleStatusBar();

    // Whether a bar is to be stored as shown: full screen has inverted the
    // bars, so while it is on the stored state is the one it will restore;
    // the strip hides the menu and status bars, stored as they were before.
    bool storedVisible(const QWidget *bar) const;

    // The window shows the strip (also while minimized behind the title
    // display).
    bool miniOn() const;
    // The standard window's client rectangle and outer position: the
    // current ones in the standard window, those before the strip otherwise.
    QRect normalGeometry() const;
    QPoint normalPosition() const;

    // Page tabs.
    void togglePageTabs();
    void applyPageTabs();

    // Screen-edge docking on the desktop work area.
    void readAlign();
    void writeAlign();
    void dockAtTop();
    void dockAtBottom();
    void undock();
    WindowAlign align() const { return m_align; }
    void setAlign(WindowAlign align);
    // Places the window by the current alignment.
    void applyAlign();

    // Reports the mouse position over w (pointerMoved).
    void trackMousePosition(QWidget *w);
    void reportPointer(const QPoint &pos);

Q_SIGNALS:
    // The mouse moved over the display or a tracked page, to pos in it.
    void pointerMoved(const QPoint &pos);
    // A message for the status bar: docking does not work here.
    void messageShown(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The session's form and full screen given to the window.
    void applyMode(study::DisplayMode now, study::DisplayMode before);
    void applyFullScreen(bool on);
    // The strip: frameless, on top, as high as its first row, docked by the
    // stored alignment; the standard window back at its size and place
    // before, undocked.
    void enterStrip();
    void leaveStrip();
    // The strip's height and docking again once the window system has the
    // window (a start in the strip sets them before the window is shown).
    void settleStrip();
    // Keeps the window system's border of the framed window, once known.
    void noteFrame();
    // The standard window back from the strip at its outer corner and
    // client size, once the window system has given it its border.
    void settleStandard();
    static void toggleChecked(QAction *action);
    // Border and stay-on-top in one change (each re-creates the window).
    void setFrame(bool frameless, bool onTop);
    // The strip's height, keeping the bottom edge when docked at the bottom.
    void setMiniHeight(int height);
    void dragMini(const QPoint &delta);

    AppContext &m_ctx;
    study::StudySession &m_session;
    FrameParts m_parts;
    QMainWindow &m_win;
    FrameState m_state;
    WindowAlign m_align = WindowAlign::None;
    QList<QPointer<QWidget>> m_tracked;
    // Where the window stood before full screen, put back when it ends.
    QRect m_beforeFullScreen;
    QPoint m_posBeforeFullScreen;
    Qt::WindowStates m_stateBeforeFullScreen;
    // The standard window before the strip, and the bars it showed.
    QRect m_beforeMini;
    QPoint m_posBeforeMini;
    // The border the window system last gave the standard window (empty
    // until it has been seen).
    QMargins m_frame;
    // Where the standard window is to stand after the strip, checked a
    // while (m_settleTries) until it has held for a few checks.
    QPoint m_wantedCorner;
    QSize m_wantedSize;
    int m_settleTries = 0;
    int m_settledTicks = 0;
    QTimer m_outerTimer;
    bool m_menuBeforeMini = true;
    bool m_statusBeforeMini = true;
    // Docking was found not to work here and the user was told.
    bool m_dockWarned = false;
};

} // namespace tarvel
