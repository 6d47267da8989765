/*
 * Answers the program's questions to the user with Qt's standard dialogs, each modal over the
 * given parent. Message boxes go through one helper that sets the program's title, plain text and
 * a preset button. Input, colour and font choices report a cancel as an empty optional, while the
 * file and folder choosers return Qt's empty string on cancel.
 */
#include "ui/platform/DesktopAsker.h"

#include "ui/base/UILanguage.h"
#include "ui/base/Widgets.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace tarvel {
namespace {

// The title from the language file; while that is empty, the application's display name is used.
QString boxTitle()
{
    const QString title = uilanguage::applicationTitle();
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}

// Texts quote words, cells and file names the user gave: shown as they are,
// never read as HTML (an image tag would make the box load any file).
QMessageBox::StandardButton showBox(QMessageBox::Icon icon, QWidget *parent, const QString &text,
                                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preset)
{
    QMessageBox box(icon, boxTitle(), text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(preset);
    // exec() returns the clicked standard button as an int, which is turned back into the enum.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void DesktopAsker::error(QWidget *parent, const QString &text)
{
    showBox(QMessageBox::Critical, parent, text, QMessageBox::Ok, QMessageBox::Ok);
}

void DesktopAsker::information(QWidget *parent, const QString &text)
{
    showBox(QMessageBox::Information, parent, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool DesktopAsker::confirm(QWidget *parent, const QString &text)
{
    // Yes is the preset, so Enter confirms; any other ending of the box gives false.
    return showBox(QMessageBox::Question, parent, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

std::optional<QString> DesktopAsker::inputText(QWidget *parent, const QString &caption, const QString &prompt,
                                               const QString &proposed)
{
    // Stays false on cancel, which tells a cancel apart from an accepted empty text.
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, caption, widgets::plainText(prompt), QLineEdit::Normal, proposed, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString DesktopAsker::openFile(QWidget *parent, const QString &title, const QString &start, const QString &filter)
{
    // Returns an empty string when the user cancels.
    return QFileDialog::getOpenFileName(parent, title, start, filter);
}

QString DesktopAsker::saveFile(QWidget *parent, const QString &title, const QString &start, const QString &filter)
{
    // With DontConfirmOverwrite the dialog does not ask before an existing file is chosen, so any
    // overwrite question is left to the caller.
    return QFileDialog::getSaveFileName(parent, title, start, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

QString DesktopAsker::chooseFolder(QWidget *parent, const QString &title, const QString &start)
{
    return QFileDialog::getExistingDirectory(parent, title, start);
}

std::optional<QColor> DesktopAsker::pickColor(QWidget *parent, const QColor &initial)
{
    const QColor c = QColorDialog::getColor(initial, parent, boxTitle());
    // getColor returns an invalid colour on cancel, which becomes nullopt.
    return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
}

std::optional<QFont> DesktopAsker::pickFont(QWidget *parent, const QFont &initial)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, parent, boxTitle());
    // On cancel ok is false and f is not used.
    return ok ? std::optional<QFont>(f) : std::nullopt;
}

} // namespace tarvel
