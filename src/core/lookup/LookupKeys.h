#pragma once

#include "core/base/IniKey.h"

// Setup.ini keys of result pages, web search and the details dictionary, and
// the sections of the details dictionary's index file.
namespace tarvel::keys {

// [Search] Path: the result pages' folder under the application folder. The
// temporary result page (and the clean-up of stale temporaries) takes "path"
// when the key is missing; the saved pages take the application folder.
inline constexpr IniKey<QString> kResultFolder{u"Search", u"Path", u"path"};
inline constexpr IniKey<QString> kSavedPagesFolder{u"Search", u"path", u""};
inline constexpr IniKey<QString> kResultTempFile{u"Search", u"tmpfile", u"tmpSearchResult.htm"};
inline constexpr IniKey<QString> kResultTemplate{u"Search", u"Template", u"Search\\Template.htm"};
// Subfolders of the saved pages: the local result, the first and the second
// web search engine.
inline constexpr IniKey<QString> kSavedLocalPages{u"Search", u"local", u""};
inline constexpr IniKey<QString> kSavedEngine1Pages{u"Search", u"Search01", u""};
inline constexpr IniKey<QString> kSavedEngine2Pages{u"Search", u"Search02", u""};
// Open the ticked web search engines at each lookup.
inline constexpr IniKey<bool> kUseSearchEngines{u"Search", u"UserSearchEngine", false};

// [SearchEngine]: the key list is the engines; the first two keys,
// "SearchEngine01" and "SearchEngine02" (prefix and two-digit position), hold
// the addresses the looked-up word is appended to.
inline constexpr IniEntries<QString> kSearchEngines{u"SearchEngine", u""};
inline constexpr std::u16string_view kSearchEngineKeyPrefix = u"SearchEngine";
// [UseSearchEngine]: one tick per engine, keyed by its position from "0".
inline constexpr IniEntries<bool> kSearchEngineTicks{u"UseSearchEngine", false};

// [Detail_Dic]: where the details dictionary lies. "path" is glued between the
// application folder and the file name as it stands; its default for the
// index file reads "dat", not "data".
inline constexpr IniKey<QString> kDetailsFolder{u"Detail_Dic", u"path", u"\\data\\DetailsDic\\"};
inline constexpr IniKey<QString> kDetailsIndexFolder{u"Detail_Dic", u"path", u"\\dat\\DetailsDic\\"};
inline constexpr IniKey<QString> kDetailsFile{u"Detail_Dic", u"dicname", u"borel_word.km"};
inline constexpr IniKey<QString> kDetailsIndexFile{u"Detail_Dic", u"indexname", u"borel_word.idx"};
// The details dictionary's name where Setup.ini gives none: a name, as the
// books' are, not a UI text.
inline constexpr IniKey<QString> kDetailsDisplayName{u"Detail_Dic", u"BorelDic", u"Borel词汇"};
// [Detail_Dic] separators of a details record, each before its field.
inline constexpr IniKey<QString> kDetailsItemSep{u"Detail_Dic", u"item_e", u"#"};
inline constexpr IniKey<QString> kDetailsShiYiCSep{u"Detail_Dic", u"ShiYi_c", u"]"};
inline constexpr IniKey<QString> kDetailsShiYiESep{u"Detail_Dic", u"Shiyi_e", u"@"};
inline constexpr IniKey<QString> kDetailsLeiBiSep{u"Detail_Dic", u"Leibi", u"$"};
inline constexpr IniKey<QString> kDetailsTongYiSep{u"Detail_Dic", u"tongyi", u"%^"};
inline constexpr IniKey<QString> kDetailsSampleSep{u"Detail_Dic", u"Sample", u"&Sample:"};
inline constexpr IniKey<QString> kDetailsFanYiSep{u"Detail_Dic", u"fanyi", u"%*"};

// The details index file: one key per word, its record's line. Read from
// [index] and written to [Index]: one section, as names match without regard
// to case, but a new file gets the header "[Index]".
inline constexpr IniEntries<int> kDetailsIndex{u"index", -1};
inline constexpr IniEntries<int> kDetailsIndexWritten{u"Index", -1};

} // namespace tarvel::keys
