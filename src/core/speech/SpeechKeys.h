#pragma once

#include "core/base/IniKey.h"

// Keys of speech output: Setup.ini's voice settings and the study plan's
// choice of voice.
namespace tarvel::keys {

// [TTS] TTS_B_Path: the recorded voice's folder. The default is the original
// installation folder, which names no folder on this system.
inline constexpr IniKey<QString> kVoiceFolder{u"TTS", u"TTS_B_Path", u"C:\\Program Files\\tarvel"};
// [TTS] TTS_Test: the text the two voice test buttons speak.
inline constexpr IniKey<QString> kVoiceTestText{u"TTS", u"TTS_Test", u"successfully"};
// [TTS] TTS_Repeat_Interval: milliseconds between repeated speaking.
inline constexpr IniKey<int> kRepeatInterval{u"TTS", u"TTS_Repeat_Interval", 2000};

// [TTSTimes]: only the key list is read, the choices of the speak-times box.
inline constexpr IniEntries<QString> kSpeakTimesChoices{u"TTSTimes", u""};

// Plan file [Plan]: whether the player speaks, with which voice, how often.
inline constexpr IniKey<bool> kTts{u"Plan", u"TTS", false};
// True for the recorded voice, false for the machine voice.
inline constexpr IniKey<bool> kTtsType{u"Plan", u"TTSType", false};
// Kept as the speak-times box's text.
inline constexpr IniKey<QString> kTtsTimes{u"Plan", u"TTSTimes", u"1"};

} // namespace tarvel::keys
