#pragma once

#include "core/base/IniKey.h"
#include "core/words/WordTable.h"

// Keys of the word books and the dictionary catalogue, in Setup.ini and the
// plan file.
namespace tarvel::keys {

// Setup.ini [Dic] DicPath: the folder under the application folder holding the
// word books.
inline constexpr IniKey<QString> kBookFolder{u"Dic", u"DicPath", u"Data"};
// The same key as the user dictionary reads it: with an empty default, so a
// missing key puts the user dictionary in the application folder itself.
inline constexpr IniKey<QString> kUserDicFolder{u"Dic", u"DicPath", u""};

// Setup.ini [FileName]: one key per dictionary, the display name; the value
// is the word book's file name. The key list is the catalogue.
inline constexpr IniEntries<QString> kBookFiles{u"FileName", u""};
// Setup.ini [DicName]: keyed by word book file name, the display name.
inline constexpr IniEntries<QString> kBookNames{u"DicName", u"Default Dictionary"};
// Setup.ini [InstalledDic] and [SearchedDic]: keyed by display name, 1 or 0.
// Both are rewritten as text at the end of the file (erased and appended).
inline constexpr IniEntries<bool> kInstalledDics{u"InstalledDic", true};
inline constexpr IniEntries<bool> kSearchedDics{u"SearchedDic", true};

// Plan file [Plan] DefaultBook: the word book, by file name (written by the
// catalogue as such).
inline constexpr IniKey<QString> kDefaultBook{u"Plan", u"DefaultBook", u"GRE.KM"};

// Plan file [DateType] Type: the file type word books are read and written in.
inline constexpr IniKey<int> kBookFileType{u"DateType", u"Type", WordTable::kTabText};
// Plan file [MyDic] FileName: the user dictionary's word book. Missing or
// blank, the user dictionary takes kDefaultUserDicFile, the name the default
// installation's plan gives.
inline constexpr IniKey<QString> kUserDicFile{u"MyDic", u"FileName", u""};
inline constexpr char16_t kDefaultUserDicFile[] = u"MyDic.KM";

} // namespace tarvel::keys
