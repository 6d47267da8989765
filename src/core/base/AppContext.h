#pragma once

#include "core/base/IniFile.h"
#include "core/base/LanguageFile.h"

#include <QString>

namespace tarvel {

// The application folder and the three INI files the program keeps open for
// the whole run: Setup.ini, the study plan and the UI language.
class AppContext {
public:
    // Opens the three files below appPath (the current directory at start-up,
    // without trailing separator). Opening touches no file.
    explicit AppContext(const QString &appPath);

    const QString &appPath() const { return m_appPath; }

    IniFile &setupIni() { return m_setup; }
    IniFile &planIni() { return m_plan; }
    IniFile &langIni() { return m_lang.file(); }
    const IniFile &setupIni() const { return m_setup; }
    const IniFile &planIni() const { return m_plan; }
    const IniFile &langIni() const { return m_lang.file(); }
    // The language file with the built-in texts behind it.
    const LanguageFile &language() const { return m_lang; }

    // A user-visible text by three-digit code from [Message] of the language
    // file, else the built-in text of that code (see LanguageFile::message).
    // The file is read afresh at each call.
    QString messageText(const QString &code, const QStringList &args = {}) const;

    // appPath + "\" + relative, as a local path ("Search\Template.htm").
    QString appFile(const QString &relative) const;

private:
    QString m_appPath;
    IniFile m_setup;
    IniFile m_plan;
    LanguageFile m_lang;
};

} // namespace tarvel
