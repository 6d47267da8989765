/*
 * Locates the recorded voice's wave files. It turns stored folder and file paths into local ones,
 * looks a word up in the folder's word list and builds the wave file's path inside the per-initial
 * subfolders. It also reads the plan's speech settings.
 */
#include "core/speech/WaveList.h"

#include "core/base/AppContext.h"
#include "core/base/AppPath.h"
#include "core/base/IniFile.h"
#include "core/base/TextFile.h"
#include "core/speech/RepeatTimer.h"
#include "core/speech/SpeechKeys.h"

#include <QFileInfo>

namespace tarvel::speech {

namespace {

bool hasDriveLetter(const QString &path)
{
    // Only an ASCII letter followed by a colon counts, such as C: or d:.
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).unicode() < 128
           && path.at(0).isLetter();
}

bool isRooted(const QString &path)
{
    return path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\'));
}

} // namespace

QString findWaveFileName(const QStringList &lines, const QString &word)
{
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? QString() : line.left(eq);
        if (key == word)
            return eq < 0 ? line : line.mid(eq + 1);
    }
    return {};
}

QString localVoicePath(const QString &appPath, const QString &storedPath)
{
    // The drive-letter test comes first, so C:\voice gives nothing even though it is absolute. A
    // rooted path is used as it stands, and an empty one names appPath itself.
    if (hasDriveLetter(storedPath))
        return {};
    if (isRooted(storedPath))
        return paths::toLocalPath(storedPath);
    if (storedPath.isEmpty())
        return paths::toLocalPath(appPath);
    return paths::toLocalPath(paths::join(appPath, storedPath));
}

QString voiceFolderSetting(const IniFile &setupIni)
{
    return keys::kVoiceFolder.read(setupIni);
}

QString waveFileName(const AppContext &ctx, const QString &word)
{
    const QString folder = localVoicePath(ctx.appPath(), voiceFolderSetting(ctx.setupIni()));
    if (folder.isEmpty())
        return {};
    const QString list = paths::toLocalPath(paths::join(folder, QString::fromUtf16(kWordListName)));
    if (!QFileInfo(list).isFile())
        return {};
    return findWaveFileName(TextFile::read(list).lines, word);
}

QString wavePath(const QString &folder, const QString &name)
{
    if (name.isEmpty())
        return {};
    // One subfolder per initial character; a character outside the basic
    // plane takes both of its code units.
    const qsizetype first = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return paths::join(folder, name.left(first), name);
}

SpeechPlan speechPlanFromIni(const IniFile &planIni)
{
    SpeechPlan p;
    p.tts = keys::kTts.read(planIni);
    p.trueVoice = keys::kTtsType.read(planIni);
    // The two voice flags are always opposite, both taken from the single TTSType key.
    p.machineVoice = !p.trueVoice;
    p.times = keys::kTtsTimes.read(planIni);
    return p;
}

} // namespace tarvel::speech
