/*
 * Checks the main window's mini strip: entering it from each command, returning to the standard
 * size, docking by the stored alignment, colours and fonts from Setup.ini, and the strip's mouse
 * handling for expanding, dragging, clicking and closing. inStrip bundles the window flags and
 * widget visibility that together mean "in the strip". moveTo sends plain pointer moves so expand
 * and collapse can be driven without a real mouse. Each test starts a window through FrameFixture,
 * usually after setup() writes settings, and enters the strip with mnShowMiniWin or another entry
 * before acting on it.
 */
#include "ui/app/FrameFixture.h"
#include "ui/frame/MiniWindow.h"
#include "ui/frame/WindowModes.h"
#include "ui/support/Child.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace tarvel;
using tarvel::test::FrameFixture;

namespace {

bool inStrip(MainWindow &win)
{
    // All conditions must hold: frameless and stay-on-top flags set, miniWin shown and NormalWin
    // hidden, and the menu and status bars hidden. isVisibleTo judges visibility relative to the
    // window, so the check also works before the window is shown.
    return win.windowFlags().testFlag(Qt::FramelessWindowHint) && win.windowFlags().testFlag(Qt::WindowStaysOnTopHint)
           && test::child<QWidget>(win, "miniWin")->isVisibleTo(&win)
           && !test::child<QWidget>(win, "NormalWin")->isVisibleTo(&win) && win.menuBar()->isHidden()
           && win.statusBar()->isHidden();
}

// A mouse move with no button, in w's coordinates.
void moveTo(QWidget *w, const QPoint &pos)
{
    // The global position is mapped from w, so handlers that read either coordinate see the same
    // point.
    QMouseEvent move(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

} // namespace

TEST_F(FrameFixture, EveryEntryOpensTheStripAndTheStandardWindowComesBackAtItsSize)
{
    // AlwaysOnTop=0 is stored so that the stay-on-top flag after leaving the strip can only be one
    // the strip left behind; its absence shows the strip removed it.
    setup("[Layout]\r\nAlwaysOnTop=0\r\n[Position]\r\nLeft=40\r\nTop=50\r\nWidth=700\r\nHeight=500\r\n");
    auto win = start();
    win->show();
    const QSize normal = win->size();
    // Each entry starts from the standard window left by the previous round, so all five must
    // reach the same strip and return to the same size.
    const std::pair<const char *, std::function<void()>> entries[] = {
        {"F2", [&] { test::typeKey(win.get(), Qt::Key_F2); }},
        {"tbGoMiniWin", [&] { act(*win, "tbGoMiniWin")->trigger(); }},
        {"mnShowMiniWin", [&] { act(*win, "mnShowMiniWin")->trigger(); }},
        {"OutlookButton5", [&] { test::child<QToolButton>(*win, "OutlookButton5")->click(); }},
        {"N7", [&] { act(*win, "N7")->trigger(); }},
    };
    for (const auto &[name, enter] : entries) {
        enter();
        EXPECT_TRUE(inStrip(*win)) << name;
        EXPECT_TRUE(act(*win, "mnShowMiniWin")->isChecked()) << name;
        EXPECT_EQ(win->height(), win->modes().state().miniRowHeight) << name;
        EXPECT_EQ(win->modes().state().miniRowHeight, 22);
        // The strip's own button leaves it.
        act(*win, "mini_tbReturnNormal")->trigger();
        EXPECT_FALSE(act(*win, "mnShowMiniWin")->isChecked()) << name;
        EXPECT_FALSE(win->windowFlags().testFlag(Qt::FramelessWindowHint)) << name;
        EXPECT_FALSE(win->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << name;
        EXPECT_TRUE(test::child<QWidget>(*win, "NormalWin")->isVisible()) << name;
        EXPECT_FALSE(win->menuBar()->isHidden()) << name;
        EXPECT_FALSE(test::child<QWidget>(*win, "miniWin")->isVisible()) << name;
        // The size taken before the loop must come back after every round, so the strip's 22-pixel
        // height must never replace the standard size.
        EXPECT_EQ(win->size(), normal) << name;
    }
}

TEST_F(FrameFixture, StripFromAMaximizedWindowComesBackNormal)
{
    setup("[Position]\r\nWidth=700\r\nHeight=500\r\n");
    auto win = start();
    win->show();
    const QSize normal = win->size();
    // Entering the strip from a maximized window drops the maximized state. Leaving restores the
    // normal size recorded before maximizing, not the maximized one.
    win->showMaximized();
    act(*win, "mnShowMiniWin")->trigger();
    EXPECT_FALSE(win->isMaximized());
    EXPECT_EQ(win->height(), 22);
    act(*win, "mnShowMiniWin")->trigger();
    EXPECT_FALSE(win->isMaximized());
    EXPECT_EQ(win->size(), normal);
}

TEST_F(FrameFixture, StripDocksByTheStoredAlignAndTwoTogglesEndUndocked)
{
    setup("[Position]\r\nAlign=6\r\nWidth=700\r\nHeight=500\r\n");
    auto win = start();
    win->show();
    const QSize normal = win->size();
    const QRect work = win->screen()->availableGeometry();
    act(*win, "mnShowMiniWin")->trigger();
    // Align=6 docks the strip along the top of the work area at full width, as in
    // ScreenEdgeDocking, but at the strip's height of 22.
    EXPECT_EQ(win->geometry(), QRect(work.left(), work.top(), work.width(), 22));
    act(*win, "mnShowMiniWin")->trigger();
    // After two toggles the live alignment is None while the stored value stays 6.
    EXPECT_EQ(win->modes().align(), WindowAlign::None);
    EXPECT_EQ(ctx->setupIni().readInteger("Position", "Align", -1), 6);
    EXPECT_EQ(win->size(), normal);
}

TEST_F(FrameFixture, StartInTheStripAndExitInItKeepsTheStandardSize)
{
    // A height of 680, far from the strip's 22, shows whether saving inside the strip keeps the
    // standard size.
    setup("[Layout]\r\nShowMiniWin=1\r\n[Position]\r\nLeft=40\r\nTop=50\r\nWidth=700\r\nHeight=680\r\n");
    {
        auto win = start();
        win->show();
        EXPECT_TRUE(inStrip(*win));
        EXPECT_EQ(win->height(), 22);
        // Saving in the strip stores ShowMiniWin as true together with the standard width and
        // height, not the strip's.
        win.app().saveSettings();
        EXPECT_TRUE(ctx->setupIni().readBool("Layout", "ShowMiniWin", false));
        EXPECT_EQ(ctx->setupIni().readInteger("Position", "Height", 0), 680);
        EXPECT_EQ(ctx->setupIni().readInteger("Position", "Width", 0), 700);
        // The bars the strip hides are stored as they were.
        EXPECT_TRUE(ctx->setupIni().readBool("Layout", "ShowMenu", false));
        EXPECT_TRUE(ctx->setupIni().readBool("Layout", "ShowStatusBar", false));
    }
    auto win = start();
    win->show();
    EXPECT_TRUE(inStrip(*win));
    // F2 leaves the strip the second start opened in, landing at the stored 700 by 680 at position
    // 40, 50.
    test::typeKey(win.get(), Qt::Key_F2);
    EXPECT_EQ(win->size(), QSize(700, 680));
    EXPECT_EQ(win->pos(), QPoint(40, 50));
}

TEST_F(FrameFixture, StripColoursAndFontsFromSetupAndStoredAtExit)
{
    struct Case {
        const char *ini;
        QColor panel, bar1, enu, shiYi;
        int enuSize, yinBiaoSize;
    };
    // Violet (119, 2, 225) is the default for the panel and both bars, and white is the default
    // for the text.
    const QColor violet(119, 2, 225);
    const Case cases[] = {
        // An empty file: violet rows, white text.
        {"", violet, violet, Qt::white, Qt::white, 10, 8},
        {"[Color]\r\nMiniWin=255\r\nMiniWinBar1=65280\r\nMiniWinEnu=16711680\r\nMiniWinShiYi=0\r\n"
         "[Font]\r\nMiniWinEnuFontSize=14\r\nMiniWinYinBiaoFontSize=9\r\n",
         QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), Qt::black, 14, 9},
        // System colour codes and sizes below 1 give the defaults.
        {"[Color]\r\nMiniWin=-2147483643\r\nMiniWinBar1=16777216\r\nMiniWinEnu=-1\r\n"
         "[Font]\r\nMiniWinEnuFontSize=0\r\nMiniWinYinBiaoFontSize=-3\r\n",
         violet, violet, Qt::white, Qt::white, 10, 8},
    };
    for (const Case &c : cases) {
        setup(c.ini);
        auto win = start();
        auto *mini = test::child<MiniWindow>(*win, "miniWin");
        const MiniColors colors = mini->colors();
        EXPECT_EQ(colors.panel, c.panel) << c.ini;
        EXPECT_EQ(colors.bar1, c.bar1) << c.ini;
        EXPECT_EQ(colors.enu, c.enu) << c.ini;
        EXPECT_EQ(colors.shiYi, c.shiYi) << c.ini;
        // The colour the word is drawn in, whatever role its bar gives it.
        auto *word = test::child<QLabel>(*win, "MiniWinEnu");
        EXPECT_EQ(word->palette().color(word->foregroundRole()), c.enu) << c.ini;
        EXPECT_EQ(test::child<QLabel>(*win, "MiniWinEnu")->font().pointSize(), c.enuSize) << c.ini;
        EXPECT_EQ(test::child<QLabel>(*win, "MiniWinYinBiao")->font().pointSize(), c.yinBiaoSize) << c.ini;
        win.app().saveSettings();
        const IniFile &ini = ctx->setupIni();
        // Colours are stored as red + 256 * green + 65536 * blue: pure red is 255, pure green
        // 65280 and pure blue 16711680, the codes the second case feeds in.
        const auto code = [](const QColor &q) { return q.red() + 256 * q.green() + 65536 * q.blue(); };
        EXPECT_EQ(ini.readInteger("Color", "MiniWin", -1), code(c.panel)) << c.ini;
        EXPECT_EQ(ini.readInteger("Color", "MiniWinBar1", -1), code(c.bar1)) << c.ini;
        // No case sets MiniWinBar2, so it is always written as violet: 119 + 512 + 14745600 =
        // 14746231.
        EXPECT_EQ(ini.readInteger("Color", "MiniWinBar2", -1), code(violet)) << c.ini;
        EXPECT_EQ(ini.readInteger("Color", "MiniWinEnu", -1), code(c.enu)) << c.ini;
        EXPECT_EQ(ini.readInteger("Color", "MiniWinShiYi", -1), code(c.shiYi)) << c.ini;
    }
}

TEST_F(FrameFixture, StripWordClickMarksOnceAndTheMiniLookupShowsItsHit)
{
    auto win = start();
    win->show();
    act(*win, "mnShowMiniWin")->trigger();
    auto *mini = test::child<MiniWindow>(*win, "miniWin");
    // The spy counts wordClicked signals, and a single click must give exactly one.
    QSignalSpy clicks(mini, &MiniWindow::wordClicked);
    auto *label = test::child<QLabel>(*win, "MiniWinEnu");
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(clicks.size(), 1);

    // Expanding shows the mini lookup box. Return there looks the word up and shows it on the
    // strip's word label while the window stays in the strip.
    mini->setExpanded(true);
    auto *box = test::child<QLineEdit>(*win, "input_mini");
    box->setText(QStringLiteral("abate"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(label->text().contains(QStringLiteral("abate"))) << label->text().toStdString();
    EXPECT_TRUE(inStrip(*win));
}

TEST_F(FrameFixture, StripExpandsOverItsWordAndCollapsesFromTheSecondRow)
{
    setup("[Position]\r\nAlign=1\r\n");
    auto win = start();
    win->show();
    act(*win, "mnShowMiniWin")->trigger();
    auto *mini = test::child<MiniWindow>(*win, "miniWin");
    auto *row1 = test::child<QWidget>(*win, "ToolBar1");
    auto *row2 = test::child<QWidget>(*win, "ToolBar3");
    // The bottom edge is recorded first so that both growing and shrinking can be checked to keep
    // it.
    const int bottom = win->geometry().bottom();
    moveTo(row1, QPoint(5, 5));
    EXPECT_TRUE(mini->expanded());
    EXPECT_EQ(win->height(), mini->expandedHeight());
    // Docked at the bottom the strip grows upwards.
    EXPECT_EQ(win->geometry().bottom(), bottom);
    // The pointer that stood still is now over the second row; one move
    // there does not collapse the strip, the next does.
    moveTo(row2, QPoint(300, 10));
    EXPECT_TRUE(mini->expanded());
    moveTo(row2, QPoint(300, 11));
    EXPECT_FALSE(mini->expanded());
    EXPECT_EQ(win->height(), 22);
    EXPECT_EQ(win->geometry().bottom(), bottom);

    // The nail keeps it expanded over the background, not over the bottom
    // two pixels of a control.
    act(*win, "Nail")->trigger(); // the first click unpresses (pinned starts true)
    EXPECT_FALSE(act(*win, "Nail")->isChecked());
    act(*win, "Nail")->trigger();
    EXPECT_TRUE(act(*win, "Nail")->isChecked());
    moveTo(row1, QPoint(5, 5));
    auto *box = test::child<QLineEdit>(*win, "input_mini");
    moveTo(row2, QPoint(300, 5));
    moveTo(row2, QPoint(301, 5));
    EXPECT_TRUE(mini->expanded());
    const int row2Height = test::child<QWidget>(*win, "CoolBar3")->height();
    // The point is CoolBar3's last pixel row, at row2Height - 1, mapped into the box's coordinates
    // so the move is delivered to the box itself.
    moveTo(box, box->mapFrom(test::child<QWidget>(*win, "CoolBar3"), QPoint(20, row2Height - 1)));
    EXPECT_FALSE(mini->expanded());
}

TEST_F(FrameFixture, StripDragsByItsWordRowAndDoubleClickFollowsTheNail)
{
    auto win = start();
    win->show();
    act(*win, "mnShowMiniWin")->trigger();
    auto *mini = test::child<MiniWindow>(*win, "miniWin");
    auto *label = test::child<QLabel>(*win, "MiniWinEnu");
    QSignalSpy clicks(mini, &MiniWindow::wordClicked);
    // A press at (3, 3) followed by a move to (33, 13) is a drag of 30 by 10, so the window must
    // move by exactly that offset.
    const QPoint start = win->pos();
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(3, 3));
    QMouseEvent drag(QEvent::MouseMove, QPointF(33, 13), label->mapToGlobal(QPointF(33, 13)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &drag);
    EXPECT_EQ(win->pos(), start + QPoint(30, 10));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(3, 3));
    // A drag is no click on the word.
    EXPECT_EQ(clicks.size(), 0);
    EXPECT_EQ(win->cursor().shape(), Qt::CrossCursor);

    // Double-click: expanded exactly when the nail is pressed; F11 leaves
    // the strip alone.
    for (bool pressed : {false, true, false}) {
        // pinned starts true with the nail unpressed: a click may only
        // bring the two into step.
        for (int i = 0; i < 2 && act(*win, "Nail")->isChecked() != pressed; ++i)
            act(*win, "Nail")->trigger();
        ASSERT_EQ(act(*win, "Nail")->isChecked(), pressed);
        // The strip is set to the opposite of the expected result, so each double-click must
        // actually change it.
        mini->setExpanded(!pressed);
        QTest::mouseDClick(label, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(mini->expanded(), pressed);
    }
    // Inside the strip, F11 must neither check full screen nor change the 22-pixel height.
    test::typeKey(win.get(), Qt::Key_F11);
    EXPECT_FALSE(act(*win, "mnFullScreen")->isChecked());
    EXPECT_TRUE(inStrip(*win));
    EXPECT_EQ(win->height(), 22);
}

TEST_F(FrameFixture, StripCloseButtonSavesTheBookAndTheSettingsAndClosesWithoutAsking)
{
    auto win = start();
    win->show();
    act(*win, "mnShowMiniWin")->trigger();
    win.app().wordTable().setText(1, 4, "5");
    // MiniBtnClose closes without the exit question but still writes the book edit and the
    // settings. ShowMiniWin=1 is stored because the window closed from the strip.
    act(*win, "MiniBtnClose")->trigger();
    EXPECT_FALSE(win->isVisible());
    EXPECT_TRUE(asker->questions.isEmpty());
    EXPECT_TRUE(dir.read("Setup.ini").contains("ShowMiniWin=1"));
    // 14746231 is the default violet under the colour formula used in the strip colour test.
    EXPECT_TRUE(dir.read("Setup.ini").contains("MiniWinBar2=14746231"));
    EXPECT_EQ(dir.read("Data/GRE.KM"), "abate\t/a/\tx\t5\r\n");
}

TEST_F(FrameFixture, TheStripsFirstWordButtonDoesWhatTheToolBarsDoes)
{
    // Six numbered words leave room to step three words away from the first with tbNext.
    QByteArray book;
    for (int r = 1; r <= 6; ++r)
        book += "word" + QByteArray::number(r) + "\t/w/\tdef\t\r\n";
    dir.write("Data/GRE.KM", book);
    auto win = start();
    win->show();
    auto *word = test::child<QLabel>(*win, "StandWinEnu");
    for (const char *name : {"TBFirst", "Mini_TBFirst"}) {
        for (int i = 0; i < 3; ++i)
            act(*win, "tbNext")->trigger();
        ASSERT_NE(word->text().trimmed(), "word1") << name;
        QAction *first = act(*win, name);
        EXPECT_TRUE(first->isEnabled()) << name;
        // Both TBFirst and Mini_TBFirst must leave the player so that the next tbNext shows word1
        // on the standard window's StandWinEnu label.
        first->trigger();
        // The player goes on from the first word.
        act(*win, "tbNext")->trigger();
        EXPECT_EQ(word->text().trimmed(), "word1") << name;
    }
}
