#pragma once

#include <QString>

namespace tarvel {

// The machine voice: a text-to-speech engine. Every call returns at once;
// failures are silent.
class MachineVoice {
public:
    virtual ~MachineVoice() = default;
    // Starts getting the engine ready (done once, at start-up). Text asked to
    // be spoken before the engine is ready is spoken once it is.
    virtual void prepare() = 0;
    virtual void speak(const QString &text) = 0;
    // A position of the speed slider, 1 to 250 (169: the engine's own speed).
    virtual void setSpeed(int position) = 0;
};

} // namespace tarvel
