#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tarvel {

// A text-to-speech engine as the machine voice drives it. It is made, used
// and deleted on the voice's own thread, and any call may block for as long
// as the speech service keeps it waiting.
class VoiceEngine {
public:
    virtual ~VoiceEngine() = default;
    // Opens the first engine of the list that works; returns its name, or
    // an empty name when none does.
    virtual QString open(const QStringList &engines) = 0;
    virtual void say(const QString &text) = 0;
    // Stops what is being spoken.
    virtual void stop() = 0;
    // A position of the speed slider, 1 to 250.
    virtual void setSpeed(int position) = 0;

    // Called on the voice's thread when speaking starts and ends.
    std::function<void()> onStarted;
    std::function<void()> onFinished;

protected:
    // What the service reports: speech began (true) or anything else; the
    // end is reported only after a start.
    void speakingChanged(bool begun)
    {
        if (begun) {
            m_speaking = true;
            if (onStarted)
                onStarted();
        } else if (m_speaking) {
            m_speaking = false;
            if (onFinished)
                onFinished();
        }
    }

private:
    bool m_speaking = false;
};

using VoiceEngineFactory = std::function<std::unique_ptr<VoiceEngine>()>;

} // namespace tarvel
