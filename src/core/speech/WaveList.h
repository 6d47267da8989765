#pragma once

#include <QString>
#include <QStringList>

namespace tarvel {
class AppContext;
class IniFile;
}

namespace tarvel::speech {

struct SpeechPlan;

// The recorded voice: a folder with wordlist999.txt, whose lines read
// "word=file name", and one subfolder per initial character of the file
// names holding the wave files.

inline constexpr char16_t kWordListName[] = u"wordlist999.txt";

// The file name a word list gives a word: the text after the first "=" of
// the first line whose text before that "=" equals word exactly (case and
// blanks count; a line without "=" has an empty key and the whole line as
// its value). Empty when no line matches.
QString findWaveFileName(const QStringList &lines, const QString &word);

// The local path a stored folder or wave path of the recorded voice names. A
// relative value is taken below appPath; a value with a drive letter
// ("C:\...") belongs to another system and gives an empty text (nothing).
QString localVoicePath(const QString &appPath, const QString &storedPath);

// Setup.ini [TTS] TTS_B_Path.
QString voiceFolderSetting(const IniFile &setupIni);

// waveFileName: the word's file name from wordlist999.txt in the folder of
// Setup.ini [TTS] TTS_B_Path, read afresh at every call; empty when the list
// or the word is missing. Throws TarvelError when the list exists but cannot
// be read.
QString waveFileName(const AppContext &ctx, const QString &word);

// wavePath: folder\<first character of name>\name in stored form (open it
// through localVoicePath); empty for an empty name.
QString wavePath(const QString &folder, const QString &name);

// The plan values speech reads: [Plan] TTS, TTSType and TTSTimes.
SpeechPlan speechPlanFromIni(const IniFile &planIni);

} // namespace tarvel::speech
