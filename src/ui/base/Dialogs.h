#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tarvel {

// The message and confirmation boxes of the program. Every box goes through
// here so tests can answer them without a modal loop.
class DialogHandler {
public:
    virtual ~DialogHandler() = default;
    virtual void error(QWidget *parent, const QString &text) = 0;
    virtual void information(QWidget *parent, const QString &text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool confirm(QWidget *parent, const QString &text) = 0;
    // The colour and font pickers, preset to initial; none when cancelled.
    virtual std::optional<QColor> pickColor(QWidget *parent, const QColor &initial) = 0;
    virtual std::optional<QFont> pickFont(QWidget *parent, const QFont &initial) = 0;
};

namespace dialogs {

void error(QWidget *parent, const QString &text);
void information(QWidget *parent, const QString &text);
bool confirm(QWidget *parent, const QString &text);
std::optional<QColor> pickColor(QWidget *parent, const QColor &initial);
std::optional<QFont> pickFont(QWidget *parent, const QFont &initial);

// Replaces the handler (tests); returns the previous one. Null restores the
// standard message boxes.
std::shared_ptr<DialogHandler> setHandler(std::shared_ptr<DialogHandler> handler);
// The standard message boxes.
std::shared_ptr<DialogHandler> messageBoxes();

// Runs an event handler's body: an error it raises is shown in the error box
// with its own text, the rest of the body is skipped and the program goes on.
// Returns false when an error was shown.
bool guarded(QWidget *parent, const std::function<void()> &body);

} // namespace dialogs
} // namespace tarvel
