#include "ui/base/Widgets.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// A window with a shown part and a hidden part, each a label in a layout.
struct Window {
    QWidget window;
    QWidget *shown = new QWidget(&window);
    QWidget *hidden = new QWidget(&window);
    QLabel *label;

    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(shown);
        layout->addWidget(hidden);
        auto *inner = new QVBoxLayout(hidden);
        label = new QLabel(QStringLiteral("caption"), hidden);
        inner->addWidget(label);
        hidden->hide();
        window.resize(300, 200);
    }
};

} // namespace

TEST(Prerender, DrawsOnlyHiddenPartsOfWindowsOnScreenAndShowsNothing)
{
    {
        // The part is laid out as the window would show it, and stays hidden.
        Window w;
        w.window.show();
        widgets::prerender(w.hidden);
        EXPECT_FALSE(w.hidden->isVisible());
        EXPECT_FALSE(w.label->isVisible());
        EXPECT_GT(w.hidden->width(), 250);
        EXPECT_TRUE(w.hidden->rect().contains(w.label->geometry()));
        EXPECT_GT(w.label->width(), 200);
    }
    {
        // A window not on screen is not laid out nor sized by it.
        Window w;
        const QSize before = w.hidden->size();
        const QSize label = w.label->size();
        widgets::prerender(w.hidden);
        EXPECT_EQ(w.hidden->size(), before);
        EXPECT_EQ(w.label->size(), label);
        EXPECT_EQ(w.window.size(), QSize(300, 200));
        EXPECT_FALSE(w.window.isVisible());
    }
    {
        // A visible part is left as it is.
        Window w;
        w.window.show();
        QApplication::processEvents();
        const QRect geometry = w.shown->geometry();
        widgets::prerender(w.shown);
        EXPECT_EQ(w.shown->geometry(), geometry);
    }
}
