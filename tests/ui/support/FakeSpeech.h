#pragma once

#include "ui/platform/MachineVoice.h"
#include "ui/platform/SoundPlayer.h"

#include <QElapsedTimer>
#include <QStringList>

#include <vector>

namespace tarvel::test {

// Records what the machine voice was asked to do.
class FakeVoice : public MachineVoice {
public:
    bool prepared = false;
    QStringList spoken;
    std::vector<int> speeds;

    void prepare() override { prepared = true; }
    void speak(const QString &text) override { spoken.append(text); }
    void setSpeed(int position) override { speeds.push_back(position); }
};

// Records the files played; plays nothing. Each play ends as `ending` says.
class FakeSound : public SoundPlayer {
public:
    QStringList played;
    Playback ending = Playback::Ended;
    Playback playAndWait(const QString &localPath) override
    {
        played.append(localPath);
        return ending;
    }
};

} // namespace tarvel::test
