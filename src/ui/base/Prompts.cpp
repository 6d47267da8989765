/*
 * Builds the Prompts set backed by Qt's input box and file dialogs, one lambda per member, each
 * with the signature that member requires.
 */
#include "ui/base/Prompts.h"

#include "ui/base/Widgets.h"

#include <QFileDialog>
#include <QInputDialog>

namespace tarvel {

Prompts Prompts::standard()
{
    Prompts p;
    p.inputText = [](QWidget *parent, const QString &caption, const QString &prompt,
                     const QString &proposed) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(parent, caption, widgets::plainText(prompt), QLineEdit::Normal, proposed, &ok);
        // Cancelling gives no value at all, so an accepted empty text still counts as an answer.
        if (!ok)
            return std::nullopt;
        return text;
    };
    p.openFile = [](QWidget *parent, const QString &title, const QString &folder, const QString &filter) {
        // The Qt file dialogs return an empty string when cancelled, which is what callers test
        // for.
        return QFileDialog::getOpenFileName(parent, title, folder, filter);
    };
    p.saveFile = [](QWidget *parent, const QString &title, const QString &folder, const QString &filter) {
        return QFileDialog::getSaveFileName(parent, title, folder, filter);
    };
    return p;
}

} // namespace tarvel
