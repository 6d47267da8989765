/*
 * Routes the free functions in tarvel::dialogs through one process-wide DialogHandler. By default
 * that is MessageBoxHandler, which shows Qt message boxes, the colour dialog and the font dialog,
 * all titled with the language file's application title. setHandler swaps in another handler and
 * returns the previous one, so a caller can put it back afterwards. guarded runs a body and shows
 * any TarvelError or standard exception it throws through whichever handler is current.
 */
#include "ui/base/Dialogs.h"

#include "core/base/TarvelError.h"
#include "ui/base/UILanguage.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QMessageBox>

namespace tarvel {
namespace {

// Message boxes carry the application's title from the language file.
QString boxTitle()
{
    const QString title = uilanguage::applicationTitle();
    // When the language file gives no title, the application's display name is used instead.
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}

// Texts quote words, cells and file names the user gave: shown as they are,
// never read as HTML (an image tag would make the box load any file).
QMessageBox::StandardButton showBox(QMessageBox::Icon icon, QWidget *parent, const QString &text,
                                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preset)
{
    QMessageBox box(icon, boxTitle(), text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    // The preset button is the one Enter presses.
    box.setDefaultButton(preset);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

class MessageBoxHandler : public DialogHandler {
public:
    void error(QWidget *parent, const QString &text) override
    {
        showBox(QMessageBox::Critical, parent, text, QMessageBox::Ok, QMessageBox::Ok);
    }
    void information(QWidget *parent, const QString &text) override
    {
        showBox(QMessageBox::Information, parent, text, QMessageBox::Ok, QMessageBox::Ok);
    }
    bool confirm(QWidget *parent, const QString &text) override
    {
        // Yes is preset, so pressing Enter answers true.
        return showBox(QMessageBox::Question, parent, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
               == QMessageBox::Yes;
    }
    std::optional<QColor> pickColor(QWidget *parent, const QColor &initial) override
    {
        const QColor c = QColorDialog::getColor(initial, parent, boxTitle());
        // The colour dialog returns an invalid colour when cancelled, which becomes an empty
        // result.
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    }
    std::optional<QFont> pickFont(QWidget *parent, const QFont &initial) override
    {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, initial, parent, boxTitle());
        // ok stays false when the font dialog is cancelled, so the returned font is discarded.
        return ok ? std::optional<QFont>(f) : std::nullopt;
    }
};

std::shared_ptr<DialogHandler> &current()
{
    // A function-local static is created on first use, so the default handler exists before any
    // dialog is shown.
    static std::shared_ptr<DialogHandler> handler = std::make_shared<MessageBoxHandler>();
    return handler;
}

} // namespace

namespace dialogs {

void error(QWidget *parent, const QString &text)
{
    current()->error(parent, text);
}

void information(QWidget *parent, const QString &text)
{
    current()->information(parent, text);
}

bool confirm(QWidget *parent, const QString &text)
{
    return current()->confirm(parent, text);
}

std::optional<QColor> pickColor(QWidget *parent, const QColor &initial)
{
    return current()->pickColor(parent, initial);
}

std::optional<QFont> pickFont(QWidget *parent, const QFont &initial)
{
    return current()->pickFont(parent, initial);
}

std::shared_ptr<DialogHandler> setHandler(std::shared_ptr<DialogHandler> handler)
{
    // The old handler is moved out before the new one is stored; passing null installs a fresh
    // message-box handler, so tests can restore real boxes with setHandler(nullptr).
    std::shared_ptr<DialogHandler> previous = std::move(current());
    current() = handler ? std::move(handler) : messageBoxes();
    return previous;
}

std::shared_ptr<DialogHandler> messageBoxes()
{
    return std::make_shared<MessageBoxHandler>();
}

// The exception's own text is shown through the current handler; exceptions of other types are not
// caught and pass on to the caller.
bool guarded(QWidget *parent, const std::function<void()> &body)
{
    try {
        body();
        return true;
    } catch (const TarvelError &e) {
        error(parent, e.text());
    } catch (const std::exception &e) {
        error(parent, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

} // namespace dialogs
} // namespace tarvel
