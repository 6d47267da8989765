#pragma once

#include "core/speech/RepeatTimer.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QTimer;

namespace tarvel {

class AppContext;
class MachineVoice;
class SoundPlayer;

// Speaking words: the machine voice, the recorded voice with the machine
// voice as fallback, and the repeat timer Timer_Repeat that speaks each shown
// word the plan's number of times. All calls are made on the GUI thread;
// speech errors are silent.
class SpeechService : public QObject {
    Q_OBJECT
public:
    using PlanSource = std::function<speech::SpeechPlan()>;
    using TextSource = std::function<QString()>;

    SpeechService(AppContext &ctx, std::shared_ptr<MachineVoice> voice, std::shared_ptr<SoundPlayer> sound,
                  QObject *parent = nullptr);
    ~SpeechService() override;

    // Start-up: gets the machine voice ready without waiting for it.
    void createVoice();

    // Where the plan's voice options are read (blnTTS, Bln_TV, bln_MV,
    // TTSTimes). Without one the plan file's values are used.
    void setPlanSource(PlanSource source) { m_planSource = std::move(source); }
    // The text of the recordings folder box TrueVoicePath. Without one,
    // Setup.ini [TTS] TTS_B_Path.
    void setRecordingsFolderSource(TextSource source) { m_recordingsFolder = std::move(source); }
    // The word on display as it reads now (capitals shown: in capitals).
    // Without one, the last word given to onWordShown.
    void setShownWordSource(TextSource source) { m_shownWord = std::move(source); }

    // A row was shown (SetActiveRow): with speech on, the repeat timer starts
    // unless a run is going on. Each tick speaks the shown word as the shown
    // word source reads it at that moment.
    void onWordShown(const QString &word);
    // The play command: a new count of repetitions.
    void resetSpeakCount();

    void speak(int kind, const QString &text);
    void speakWithMachineVoice(const QString &text);
    // Both give false when a request to close a window cut the recording
    // short: the caller then shows nothing more.
    bool speakWithRecordedVoice(const QString &word);
    bool playWaveFile(const QString &path);
    QString waveFileName(const QString &word) const;
    QString wavePath(const QString &name) const;

    void speakNextRepetition();
    // The voice settings page's speed slider moved.
    void setMachineSpeed(int position);

    unsigned speakCount() const { return m_repeat.speakCount(); }

private:
    speech::SpeechPlan plan() const;
    QString displayedWord() const;
    qint64 now() const { return m_clock.elapsed(); }
    void armRepeatTimer();

    AppContext &m_ctx;
    std::shared_ptr<MachineVoice> m_voice;
    std::shared_ptr<SoundPlayer> m_sound;
    QTimer *m_repeatTimer;
    speech::RepeatTimer m_repeat;
    QElapsedTimer m_clock;
    PlanSource m_planSource;
    TextSource m_recordingsFolder;
    TextSource m_shownWord;
    QString m_lastShownWord;
};

} // namespace tarvel
