#pragma once

#include <QString>

namespace tarvel {

// Plays wave files.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays the file and returns when it has ended or failed to play. The
    // windows keep repainting meanwhile; user input waits, and timers that
    // fall due run afterwards, at most once each.
    virtual void playAndWait(const QString &localPath) = 0;
};

} // namespace tarvel
