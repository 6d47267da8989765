#pragma once

#include <QString>

namespace tarvel {

// Plays wave files.
class SoundPlayer {
public:
    enum class Playback {
        // Played to its end, or failed to play.
        Ended,
        // A window was asked to close meanwhile: the sound stopped at once
        // and the close goes ahead as soon as the caller returns to the
        // event loop.
        CutByClose,
    };

    virtual ~SoundPlayer() = default;
    // Plays the file and returns when it has ended or failed to play. The
    // windows keep repainting meanwhile; user input waits and is handled
    // afterwards, and timers that fall due run afterwards, at most once each.
    // A request to close a window ends the sound and the wait at once: the
    // caller then shows nothing more.
    virtual Playback playAndWait(const QString &localPath) = 0;
};

} // namespace tarvel
