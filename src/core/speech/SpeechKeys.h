#pragma once

#include "core/app/IniKey.h"

// Setup.ini keys of speech output. Whether and how the player speaks is part
// of the study plan (core/study/StudyKeys.h).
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

} // namespace tarvel::keys
