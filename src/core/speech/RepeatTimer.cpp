/*
 * Parses the speak-count text, guards the repeat interval and runs the repeat timer, which decides
 * tick by tick whether the shown word is spoken again and with which voice.
 */
#include "core/speech/RepeatTimer.h"

#include "core/base/IniFile.h"

namespace tarvel::speech {

int speakTimes(const QString &text)
{
    int value = 0;
    if (!IniFile::parseInteger(text.trimmed(), value))
        return 1;
    return value;
}

int repeatInterval(int configured)
{
    return configured >= 1 ? configured : 2000;
}

void RepeatTimer::enable(qint64 now)
{
    if (m_enabled)
        return;
    m_enabled = true;
    m_due = now + m_interval;
}

void RepeatTimer::disable()
{
    m_enabled = false;
}

std::optional<qint64> RepeatTimer::due() const
{
    if (!m_enabled)
        return std::nullopt;
    return m_due;
}

RepeatTimer::Tick RepeatTimer::tick(qint64 now, int configuredInterval, const SpeechPlan &plan)
{
    Tick result;
    if (!m_enabled)
        return result;
    // The interval is taken afresh on every tick, so a changed setting applies from the next due
    // time.
    m_interval = configuredInterval;
    m_due = now + m_interval;
    result.kind = plan.trueVoice ? RecordedVoiceKind : MachineVoiceKind;
    // The counter is unsigned and the times signed: a negative times is
    // always exceeded.
    const qint64 times = speakTimes(plan.times);
    // With the count reset to 1 and times 2, the first two ticks speak (the count goes to 2, then
    // 3), and the third ends the run and turns the timer off.
    if (static_cast<qint64>(m_speakCount) > times) {
        m_speakCount = 1;
        m_enabled = false;
        return result;
    }
    result.speak = true;
    ++m_speakCount;
    return result;
}

} // namespace tarvel::speech
