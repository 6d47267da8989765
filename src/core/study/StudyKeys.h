#pragma once

#include "core/base/IniKey.h"
#include "core/speech/SpeechKeys.h"
#include "core/words/WordKeys.h"

// Keys of the study plan (the plan file's [Plan]), of the plan page's ranges
// and of the word display's fonts (Setup.ini).
namespace tarvel::keys {

// Plan file [Plan].
// The word book (kDefaultBook) is declared with the word books' keys
// (core/words/WordKeys.h), the speech keys (kTts…) with speech's
// (core/speech/SpeechKeys.h).
// 1 default, 2 reverse, 3 random, 4 due first; anything else checks no order.
inline constexpr IniKey<int> kOrder{u"Plan", u"Order", 1};
// Kept as the level box's text.
inline constexpr IniKey<QString> kWordLevel{u"Plan", u"WordLevel", u"0"};
inline constexpr IniKey<bool> kAllScope{u"Plan", u"AllScope", false};
inline constexpr IniKey<int> kFrom01{u"Plan", u"From01", 1};
inline constexpr IniKey<int> kEnd01{u"Plan", u"End01", 10};
// Milliseconds between words.
inline constexpr IniKey<int> kSpeed{u"Plan", u"Speed", 5000};
// The three Hide* flags are named the other way round: true shows the item.
inline constexpr IniKey<bool> kHideEng{u"Plan", u"HideEng", true};
inline constexpr IniKey<bool> kHideYinBiao{u"Plan", u"HideYinBiao", true};
inline constexpr IniKey<bool> kHideShiyi{u"Plan", u"HideShiyi", true};
inline constexpr IniKey<bool> kAutoReplay{u"Plan", u"AutoReplay", false};
inline constexpr IniKey<int> kDisplayTimes{u"Plan", u"DisplayTimes", 1};
// Named after the check box it came from: show the definition late.
inline constexpr IniKey<bool> kShiYiHuanChu{u"Plan", u"blnShiYiHuanChu", false};

// Plan file, a section of its own per word book file (named by
// study::placeSection): where the plan stood in that book, so that going back
// to it goes back there. File names the book for whoever reads the file.
inline constexpr std::u16string_view kPlaceFile = u"File";
inline constexpr std::u16string_view kPlaceFrom01 = u"From01";
inline constexpr std::u16string_view kPlaceEnd01 = u"End01";

// Setup.ini [Min_Max]: bounds and steps of the plan page's sliders, never
// written. The speed bounds are read from [Min_max]: the same section, as
// names match without regard to case. The start slider's maximum defaults
// below its step.
inline constexpr IniKey<int> kEnd01Min{u"Min_Max", u"End01_Min", 1};
inline constexpr IniKey<int> kEnd01Step{u"Min_Max", u"End01_Step", 5};
inline constexpr IniKey<int> kEnd01Max{u"Min_Max", u"End01_Max", 50};
inline constexpr IniKey<int> kStartMin{u"Min_Max", u"start_Pos_Min", 1};
inline constexpr IniKey<int> kStartStep{u"Min_Max", u"Start_Pos_step", 5};
inline constexpr IniKey<int> kStartMax{u"Min_Max", u"start_Pos_max", 1};
inline constexpr IniKey<int> kSpeedMin{u"Min_max", u"Speed_min", 500};
inline constexpr IniKey<int> kSpeedStep{u"Min_Max", u"Speed_Step", 500};
inline constexpr IniKey<int> kSpeedMax{u"Min_max", u"Speed_max", 1800000};

// Setup.ini [Font] of the word display. An empty name leaves the font as
// designed. The sizes are what the font button goes back to.
inline constexpr IniKey<QString> kStandEnuFontName{u"Font", u"StandWinEnuFontName", u""};
inline constexpr IniKey<QString> kStandYinBiaoFontName{u"Font", u"StandWinYinBiaoFontName", u""};
inline constexpr IniKey<QString> kStandShiyiFontName{u"Font", u"StandWinShiyiFontName", u""};
inline constexpr IniKey<int> kStandEnuFontSize{u"Font", u"StandWinEnuFontSize", 20};
inline constexpr IniKey<int> kStandYinBiaoFontSize{u"Font", u"StandWinYinBiaoFontSize", 20};
inline constexpr IniKey<int> kStandShiyiFontSize{u"Font", u"StandWinShiyiFontSize", 20};

} // namespace tarvel::keys
