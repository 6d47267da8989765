#pragma once

#include "ui/platform/MachineVoice.h"
#include "ui/platform/VoiceEngine.h"

#include <QObject>

#include <memory>

class QThread;

namespace tarvel {

class VoiceWorker;
struct VoiceShared;

// The machine voice: the desktop's speech service (speech-dispatcher, through
// its client library) when it can be reached, else flite through Qt
// TextToSpeech. The engine is made and used on a thread of its own, because
// the speech service may keep a call waiting (starting the server, a busy
// server); until it is ready, requests wait in order.
// speech-dispatcher knows the program by its application name.
//
// Ending the voice never waits long for the speech service: it stops the
// speech, waits a moment for its thread and otherwise leaves the thread
// behind, blocked in the service until the process ends. It never ends a
// speech server: the per-user server it may have started is the one every
// other client of the user shares (screen readers included), and it ends by
// itself once no client is left.
class QtMachineVoice : public QObject, public MachineVoice {
    Q_OBJECT
public:
    // How long ending the voice waits for its thread, in ms.
    static constexpr int kShutdownWaitMs = 500;

    // engines: the engines to try in order ("speechd", "flite"); empty for
    // the usual choice.
    explicit QtMachineVoice(QStringList engines = {}, QObject *parent = nullptr);
    // With another engine (tests).
    QtMachineVoice(QStringList engines, VoiceEngineFactory engine, QObject *parent = nullptr);
    ~QtMachineVoice() override;

    // One voice for the whole process, ended when the application ends.
    static std::shared_ptr<QtMachineVoice> shared();

    void prepare() override;
    void speak(const QString &text) override;
    void setSpeed(int position) override;

    // Stops speaking and ends the voice's thread within kShutdownWaitMs;
    // later requests are dropped. False when the thread was left behind.
    bool shutdown();

Q_SIGNALS:
    // The engine in use ("speechd", "flite"), or empty when none works.
    void ready(const QString &engine);
    void speakingStarted();
    void speakingFinished();

private:
    QThread *m_thread;
    VoiceWorker *m_worker;
    std::shared_ptr<VoiceShared> m_shared;
    QStringList m_engines;
    bool m_prepared = false;
    bool m_ended = false;
};

} // namespace tarvel
