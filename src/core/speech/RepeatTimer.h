#pragma once

#include <QString>

#include <QtGlobal>

#include <optional>

namespace tarvel::speech {

// What the plan page says about speaking, read afresh whenever speech needs it.
struct SpeechPlan {
    bool tts = false;          // blnTTS: speak the shown words at all
    bool trueVoice = false;    // Bln_TV: recorded voice first
    bool machineVoice = true;  // bln_MV: machine voice only
    QString times = QStringLiteral("1"); // text of TTSTimes
};

// Kinds of speak.
enum SpeakKind { MachineVoiceKind = 0, RecordedVoiceKind = 1 };

// The number a TTSTimes text stands for. A text that is not a whole number
// counts as 1, so a word is still spoken once.
int speakTimes(const QString &text);

// Setup.ini [TTS] TTS_Repeat_Interval as a timer interval. A value below 1
// would stall the timer (or make it fire without pause), so the default is
// used instead.
int repeatInterval(int configured);

// The repeat timer Timer_Repeat and its counter SpeakCount, on a clock the
// caller supplies (milliseconds, any origin). The timer starts with its
// design interval of 1000 ms; each tick takes the configured interval, so
// only the first run after start-up waits 1 s for its first word.
//
// A tick that comes late (the thread was busy playing a recording) counts
// from the time it actually ran: missed ticks are not made up.
class RepeatTimer {
public:
    static constexpr int kDesignInterval = 1000;

    struct Tick {
        bool speak = false; // speak the displayed word now
        int kind = MachineVoiceKind;
    };

    // The play command starts a new count.
    void resetCount() { m_speakCount = 1; }

    // A row was shown with speech on. Enabling an enabled timer changes
    // nothing: a run that is going on keeps its count and its pace.
    void enable(qint64 now);
    void disable();

    bool enabled() const { return m_enabled; }
    int interval() const { return m_interval; }
    unsigned speakCount() const { return m_speakCount; }
    // When the next tick falls due, or nothing when the timer is off.
    std::optional<qint64> due() const;

    // One tick at time now: configuredInterval is Setup.ini's
    // TTS_Repeat_Interval (already passed through repeatInterval).
    Tick tick(qint64 now, int configuredInterval, const SpeechPlan &plan);

private:
    bool m_enabled = false;
    int m_interval = kDesignInterval;
    qint64 m_due = 0;
    unsigned m_speakCount = 0;
};

} // namespace tarvel::speech
