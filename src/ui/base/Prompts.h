#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tarvel {

// The input box and the file dialogs a command asks the user with; tests put
// in answers of their own.
struct Prompts {
    // A one-line input box: caption, prompt, proposed text; nothing when cancelled.
    std::function<std::optional<QString>(QWidget *, const QString &, const QString &, const QString &)> inputText;
    // Open and save dialogs: title, folder to start in, filter; empty when cancelled.
    std::function<QString(QWidget *, const QString &, const QString &, const QString &)> openFile;
    std::function<QString(QWidget *, const QString &, const QString &, const QString &)> saveFile;

    // The platform's input box and file dialogs.
    static Prompts standard();
};

} // namespace tarvel
