/*
 * Checks AltTapFilter, which emits altTapped when Alt is pressed and released with nothing else
 * between them in the watched window. Events are delivered directly with sendEvent, so no real
 * keyboard or focus is involved, and a signal spy counts the taps. The cases show the following. A
 * key, a click, another modifier, a lost focus or a key in another window between press and
 * release all cancel the tap. A press seen twice, or repeated while held, still counts once. A
 * later bare tap counts again.
 */
#include "ui/frame/AltTapFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace tarvel;

namespace {

// A window with a text box (where the focus usually is), another window,
// and a filter on the first.
struct AltTaps : ::testing::Test {
    QWidget window;
    QLineEdit *box = new QLineEdit(&window);
    QWidget other;
    // Only the first window is watched; other serves as the outside window.
    AltTapFilter filter{&window};
    QSignalSpy taps{&filter, &AltTapFilter::altTapped};

    static void key(QWidget *w, QEvent::Type type, Qt::Key k, Qt::KeyboardModifiers mods, bool repeat = false)
    {
        // The repeat flag marks the auto-repeated presses a held key sends.
        QKeyEvent e(type, k, mods, QString(), repeat);
        QApplication::sendEvent(w, &e);
    }
    static void altDown(QWidget *w, bool repeat = false)
    {
        key(w, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, repeat);
    }
    static void altUp(QWidget *w) { key(w, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier); }
    static void click(QWidget *w)
    {
        // The press carries Alt as the held modifier, as a real Alt+click does.
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                      Qt::LeftButton, Qt::AltModifier);
        QApplication::sendEvent(w, &e);
    }
};

} // namespace

TEST_F(AltTaps, OnlyABareTapInTheWindowCounts)
{
    struct Case {
        const char *name;
        std::function<void()> events;
        int taps;
    };
    const Case cases[] = {
        {"tap in the text box", [&] { altDown(box); altUp(box); }, 1},
        {"tap on the window", [&] { altDown(&window); altUp(&window); }, 1},
        // A key event reaches the box, then the window it goes on to.
        {"tap seen twice", [&] { altDown(box); altDown(&window); altUp(box); altUp(&window); }, 1},
        {"held Alt repeats its press", [&] { altDown(box); altDown(box, true); altDown(box, true); altUp(box); }, 1},
        {"Alt+key",
         [&] {
             altDown(box);
             key(box, QEvent::KeyPress, Qt::Key_F, Qt::AltModifier);
             key(box, QEvent::KeyRelease, Qt::Key_F, Qt::AltModifier);
             altUp(box);
         },
         0},
        {"Alt+click", [&] { altDown(box); click(box); altUp(box); }, 0},
        {"Ctrl+Alt", [&] { key(box, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier | Qt::ControlModifier); altUp(box); },
         0},
        {"the window lost the focus between",
         [&] {
             altDown(box);
             // WindowDeactivate stands for the window losing the focus between press and release.
             QEvent off(QEvent::WindowDeactivate);
             QApplication::sendEvent(&window, &off);
             altUp(box);
         },
         0},
        {"a key in another window between",
         [&] {
             altDown(box);
             key(&other, QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
             altUp(box);
         },
         0},
        {"tap in another window", [&] { altDown(&other); altUp(&other); }, 0},
        {"release without a press", [&] { altUp(box); }, 0},
    };
    for (const Case &c : cases) {
        // The spy is cleared so that each case counts only its own taps.
        taps.clear();
        c.events();
        EXPECT_EQ(taps.size(), c.taps) << c.name;
        // Each case starts afresh: a release ends whatever was armed.
        altUp(box);
        taps.clear();
    }
}

// A combination cancels only its own press; the next bare tap must still be counted.
TEST_F(AltTaps, ATapAfterACombinationCountsAgain)
{
    altDown(box);
    click(box);
    altUp(box);
    altDown(box);
    altUp(box);
    EXPECT_EQ(taps.size(), 1);
}
