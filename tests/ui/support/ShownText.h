#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVariant>

namespace tarvel::test {

// What the user reads on a control: an action's text, a menu's title, a
// page's tab text, a button's, group box's or label's caption, a window's
// title, or the text of whatever else has one.
inline QString shownCaption(QObject *o)
{
    if (auto *a = qobject_cast<QAction *>(o))
        return a->text();
    if (auto *m = qobject_cast<QMenu *>(o))
        return m->title();
    auto *w = qobject_cast<QWidget *>(o);
    if (!w)
        return QStringLiteral("<no caption>");
    if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget()))
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            return tabs->tabText(tabs->indexOf(w));
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (w->isWindow())
        return w->windowTitle();
    const QVariant text = w->property("text");
    return text.isValid() ? text.toString() : QStringLiteral("<no caption>");
}

} // namespace tarvel::test
