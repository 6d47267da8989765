#pragma once

#include "ui/platform/SoundPlayer.h"

#include <QObject>
#include <QThread>

namespace tarvel {

class SoundWorker;

// Plays wave files with Qt Multimedia on a thread of its own, so the GUI
// thread can wait for the end while its windows repaint.
class QtSoundPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    explicit QtSoundPlayer(QObject *parent = nullptr);
    ~QtSoundPlayer() override;

    Playback playAndWait(const QString &localPath) override;

private:
    QThread m_thread;
    SoundWorker *m_worker;
    int m_lastId = 0;
    bool m_playing = false;
};

} // namespace tarvel
