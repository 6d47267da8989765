#pragma once

#include "core/base/IniFile.h"
#include "core/base/LanguageFile.h"

namespace tarvel::test {

// The English language file of the default installation, for tests that
// read an error's text.
inline const LanguageFile &englishTexts()
{
    static const LanguageFile english(IniFile(QStringLiteral(TARVEL_DIST_DIR "/Lang/ENU.ini")));
    return english;
}

} // namespace tarvel::test
