#pragma once

#include "core/base/IniKey.h"

// Setup.ini keys naming the program's other two INI files.
namespace tarvel::keys {

// [Dic] defaultPlan: the study plan file. Stored with a leading separator and
// glued to the application folder as it stands (a value without one runs
// into the folder's name).
inline constexpr IniKey<QString> kPlanFile{u"Dic", u"defaultPlan", u"\\StudyPlan\\_DefaultPlan.ini"};

// [UI] UI_Face: the language file, glued on like kPlanFile. The language menu
// writes "\Lang\" + the file name.
inline constexpr IniKey<QString> kLanguageFile{u"UI", u"UI_Face", u"\\Lang\\CHS.ini"};
inline constexpr std::u16string_view kLanguageFolder = u"\\Lang\\";

} // namespace tarvel::keys
