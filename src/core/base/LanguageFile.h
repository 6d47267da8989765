#pragma once

#include "core/base/IniFile.h"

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

    const IniFile &file() const { return m_file; }
    IniFile &file() { return m_file; }

    // The built-in texts.
    static const IniFile &builtIn();

private:
    IniFile m_file;
};

} // namespace tarvel
