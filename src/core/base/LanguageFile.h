#pragma once

#include "core/base/IniFile.h"

#include <QStringList>

namespace tarvel {

// The UI language file with the program's built-in texts behind it: a text
// the file lacks, or holds empty, comes from the built-in Chinese texts (the
// default installation's Lang/CHS.ini, compiled into the program). A
// missing, empty or broken language file so never leaves a caption, hint or
// message blank.
class LanguageFile {
public:
    // Built-in texts only.
    LanguageFile();
    LanguageFile(IniFile file); // NOLINT(google-explicit-constructor): a language file is an INI file

    // The file's text, else the built-in one, else def.
    QString text(const QString &section, const QString &key, const QString &def = QString()) const;

    // The text of a message code of [Message] with args filled in (see
    // fillIn). A code neither the file nor the built-in texts hold shows as
    // "[code]" followed by the args, never as an empty text.
    QString message(const QString &code, const QStringList &args = {}) const;

    // text with %1…%9 replaced by args[0]…args[8] and %s by args[0], in one
    // pass (a value that holds "%2" stays as it is); a placeholder without
    // a value is kept.
    static QString fillIn(const QString &text, const QStringList &args);

    const IniFile &file() const { return m_file; }
    IniFile &file() { return m_file; }

    // The built-in texts.
    static const IniFile &builtIn();

private:
    IniFile m_file;
};

} // namespace tarvel
