/*
 * Routes speech to the machine voice or the sound player and repeats the shown word. onWordShown
 * enables the core RepeatTimer and arms a single-shot QTimer for its next due time. Each timeout
 * asks the RepeatTimer whether and how to speak, re-arms the timer, then speaks. Times are
 * milliseconds of one QElapsedTimer started at construction. The voice and the player may be null,
 * and exceptions from them are swallowed.
 */
#include "ui/speech/SpeechService.h"

#include "core/base/AppContext.h"
#include "core/speech/SpeechKeys.h"
#include "core/speech/WaveList.h"
#include "ui/platform/MachineVoice.h"
#include "ui/platform/SoundPlayer.h"

#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace tarvel {

SpeechService::SpeechService(AppContext &ctx, std::shared_ptr<MachineVoice> voice,
                             std::shared_ptr<SoundPlayer> sound, QObject *parent)
    : QObject(parent)
    , m_ctx(ctx)
    , m_voice(std::move(voice))
    , m_sound(std::move(sound))
    , m_repeatTimer(new QTimer(this))
{
    m_repeatTimer->setObjectName(QStringLiteral("Timer_Repeat"));
    m_repeatTimer->setSingleShot(true);
    connect(m_repeatTimer, &QTimer::timeout, this, [this] { speakNextRepetition(); });
    m_clock.start();
}

SpeechService::~SpeechService() = default;

void SpeechService::createVoice()
{
    try {
        if (m_voice)
            m_voice->prepare();
    } catch (...) {
        // Without a voice the program stays silent.
    }
}

// Read anew on each call, so a changed plan applies from the next tick.
speech::SpeechPlan SpeechService::plan() const
{
    if (m_planSource)
        return m_planSource();
    return speech::speechPlanFromIni(m_ctx.planIni());
}

QString SpeechService::displayedWord() const
{
    return m_shownWord ? m_shownWord() : m_lastShownWord;
}

void SpeechService::armRepeatTimer()
{
    const std::optional<qint64> due = m_repeat.due();
    // No due time stops the QTimer, which ends the repetitions until onWordShown enables them
    // again.
    if (!due) {
        m_repeatTimer->stop();
        return;
    }
    // A time already past starts the timer at zero: due 5000 with now 5200 fires at once.
    m_repeatTimer->start(static_cast<int>(std::max<qint64>(0, *due - now())));
}

void SpeechService::onWordShown(const QString &word)
{
    m_lastShownWord = word;
    // With speech off nothing starts; a run already enabled keeps its schedule when a new word is
    // shown.
    if (!plan().tts)
        return;
    if (m_repeat.enabled())
        return;
    m_repeat.enable(now());
    armRepeatTimer();
}

void SpeechService::resetSpeakCount()
{
    m_repeat.resetCount();
}

void SpeechService::speakNextRepetition()
{
    // The interval is read from Setup.ini on each tick, so a change applies to the next one.
    const int interval = speech::repeatInterval(keys::kRepeatInterval.read(m_ctx.setupIni()));
    const speech::RepeatTimer::Tick tick = m_repeat.tick(now(), interval, plan());
    // Armed before speaking: a tick that falls due while a recording plays
    // runs once when it ends.
    armRepeatTimer();
    if (tick.speak)
        speak(tick.kind, displayedWord().trimmed());
}

void SpeechService::speak(int kind, const QString &text)
{
    if (kind == speech::MachineVoiceKind)
        speakWithMachineVoice(text);
    else if (kind == speech::RecordedVoiceKind)
        speakWithRecordedVoice(text);
}

void SpeechService::speakWithMachineVoice(const QString &text)
{
    try {
        if (m_voice)
            m_voice->speak(text);
    } catch (...) {
        // The machine voice's errors are silent.
    }
}

// Plays the recording when the word's file name and folder give a local file that exists. A
// missing file, an empty path or an exception falls back to the machine voice and gives true.
bool SpeechService::speakWithRecordedVoice(const QString &word)
{
    try {
        const QString path = wavePath(waveFileName(word));
        const QString local = path.isEmpty() ? QString() : speech::localVoicePath(m_ctx.appPath(), path);
        if (!local.isEmpty() && QFileInfo(local).isFile())
            return playWaveFile(path);
    } catch (...) {
        // Falls back to the machine voice below.
    }
    speakWithMachineVoice(word);
    return true;
}

bool SpeechService::playWaveFile(const QString &path)
{
    try {
        const QString local = speech::localVoicePath(m_ctx.appPath(), path);
        // Gives false only when the player reports CutByClose; no player, no file or an exception
        // gives true.
        if (m_sound && !local.isEmpty() && QFileInfo(local).isFile())
            return m_sound->playAndWait(local) != SoundPlayer::Playback::CutByClose;
    } catch (...) {
        // The sound player's errors are silent.
    }
    return true;
}

QString SpeechService::waveFileName(const QString &word) const
{
    return speech::waveFileName(m_ctx, word);
}

QString SpeechService::wavePath(const QString &name) const
{
    // The folder box's text when a source is set, else the Setup.ini setting.
    const QString folder = m_recordingsFolder ? m_recordingsFolder() : speech::voiceFolderSetting(m_ctx.setupIni());
    return speech::wavePath(folder, name);
}

void SpeechService::setMachineSpeed(int position)
{
    try {
        if (m_voice)
            m_voice->setSpeed(position);
    } catch (...) {
        // Errors of the voice are ignored.
    }
}

} // namespace tarvel
