#pragma once

#include "ui/speech/MachineVoice.h"

#include <QObject>
#include <QThread>

#include <memory>

namespace tarvel {

class VoiceWorker;

// The machine voice over Qt TextToSpeech: the desktop's speech service
// (speech-dispatcher) when it offers an English voice, else flite. The engine
// is made and used on a thread of its own, because making the speech service's
// engine takes seconds; until it is ready, requests wait in order.
// speech-dispatcher knows the program by its application name.
class QtMachineVoice : public QObject, public MachineVoice {
    Q_OBJECT
public:
    // engines: the engines to try in order ("speechd", "flite"); empty for
    // the usual choice.
    explicit QtMachineVoice(QStringList engines = {}, QObject *parent = nullptr);
    ~QtMachineVoice() override;

    // One voice for the whole process, released when the application ends.
    static std::shared_ptr<QtMachineVoice> shared();

    void prepare() override;
    void speak(const QString &text) override;
    void setSpeed(int position) override;

Q_SIGNALS:
    // The engine in use ("speechd", "flite"), or empty when none works.
    void ready(const QString &engine);
    void speakingStarted();
    void speakingFinished();

private:
    QThread m_thread;
    VoiceWorker *m_worker;
    QStringList m_engines;
    bool m_prepared = false;
};

} // namespace tarvel
