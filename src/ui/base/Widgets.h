#pragma once

#include <QString>
#include <QStringList>

class QAction;
class QComboBox;
class QObject;
class QWidget;

namespace tarvel::widgets {

// Names a new widget or action for the language files and the tests:
// named(new QLabel(caption), "LabelSpeed").
template <typename W>
W *named(W *object, const char *name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

// A named action of parent with the caption and, when given, the icon of
// that name.
QAction *action(QObject *parent, const char *name, const QString &caption, const char *icon = nullptr);

// A text from a user or a file for a place that reads anything looking like
// markup as rich text and has no plain-text switch (tool tips, the prompt of
// an input box): it shows as typed, and names no picture or file that would
// be read. Plain texts come back as they are.
QString plainText(const QString &text);

// Replaces a combo box's items, keeping the text it shows; no change
// signals are sent.
void replaceItems(QComboBox *box, const QStringList &items);

// Draws a hidden widget once off screen, laid out as its window would show
// it: its style, layout, icons and glyph images are then ready, and its
// first showing costs no more than the next ones. Nothing is shown; a
// visible widget, or one in a window not on screen, is left alone.
void prerender(QWidget *widget);

} // namespace tarvel::widgets
