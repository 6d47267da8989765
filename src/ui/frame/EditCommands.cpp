/*
 * Carries out the Edit menu's copy and delete on whichever widget has the application focus. Both
 * public commands go through one helper, which swaps a combo box for its line edit and then picks
 * the action by the focused widget's type; any other widget, or no focus at all, does nothing.
 */
#include "ui/frame/EditCommands.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tarvel::editcommands {

namespace {

void onFocusedText(bool copy)
{
    QWidget *focus = QApplication::focusWidget();
    // A combo box that is not editable has no line edit, so the swap yields null and none of the
    // casts below match.
    if (auto *combo = qobject_cast<QComboBox *>(focus))
        focus = combo->lineEdit();
    if (auto *line = qobject_cast<QLineEdit *>(focus)) {
        if (copy)
            line->copy();
        else if (!line->isReadOnly())
            line->del();
    } else if (auto *text = qobject_cast<QTextEdit *>(focus)) {
        if (copy)
            text->copy();
        else if (!text->isReadOnly())
            text->textCursor().removeSelectedText();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(focus)) {
        if (copy)
            plain->copy();
        else if (!plain->isReadOnly())
            plain->textCursor().removeSelectedText();
    }
}

} // namespace

void copySelection()
{
    onFocusedText(true);
}

void deleteSelection()
{
    onFocusedText(false);
}

} // namespace tarvel::editcommands
