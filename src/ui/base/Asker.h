#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tarvel {

// Every question the program puts to the user: message boxes, the input box
// and the file, colour and font dialogs. Each window is handed one, so tests
// answer in place of the user. parent: the window the box belongs to.
class Asker {
public:
    virtual ~Asker() = default;

    virtual void error(QWidget *parent, const QString &text) = 0;
    virtual void information(QWidget *parent, const QString &text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool confirm(QWidget *parent, const QString &text) = 0;
    // A one-line input box: caption, prompt, proposed text; none when cancelled.
    virtual std::optional<QString> inputText(QWidget *parent, const QString &caption, const QString &prompt,
                                             const QString &proposed) = 0;
    // The file dialogs: title, folder or file to start from, filter (as
    // "Name (*.ext)"); empty when cancelled. The save dialog never asks about
    // replacing a file: a caller that writes over one asks with confirm.
    virtual QString openFile(QWidget *parent, const QString &title, const QString &start, const QString &filter) = 0;
    virtual QString saveFile(QWidget *parent, const QString &title, const QString &start, const QString &filter) = 0;
    virtual QString chooseFolder(QWidget *parent, const QString &title, const QString &start) = 0;
    // The colour and font pickers, preset to initial; none when cancelled.
    virtual std::optional<QColor> pickColor(QWidget *parent, const QColor &initial) = 0;
    virtual std::optional<QFont> pickFont(QWidget *parent, const QFont &initial) = 0;

    // Runs an event handler's body: an error it raises is shown in the error
    // box with its own text, the rest of the body is skipped and the program
    // goes on. Returns false when an error was shown.
    bool guarded(QWidget *parent, const std::function<void()> &body);
};

} // namespace tarvel
