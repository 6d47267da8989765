#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace tarvel {

class LanguageFile;

// An error shown to the user (in a message box by the handler that catches
// it). It carries a message code of the language files and the values that
// fill the code's placeholders, not a text: the code throwing it does not
// know the language of the window that shows it.
class TarvelError : public std::runtime_error {
public:
    // code: three digits of [Message]; args fill %1, %2, … (and a %s) in
    // order.
    explicit TarvelError(const char *code, QStringList args = {});

    const QString &code() const noexcept { return m_code; }
    const QStringList &args() const noexcept { return m_args; }

    // The text in the given language (its built-in text where the file
    // lacks the code).
    QString text(const LanguageFile &language) const;
    // The built-in text, for places that have no language file at hand.
    QString text() const;

private:
    QString m_code;
    QStringList m_args;
};

} // namespace tarvel
