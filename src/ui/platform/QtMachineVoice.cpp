/*
 * Runs text-to-speech on a thread of its own, so no call from the GUI thread waits on the speech
 * service. QtMachineVoice posts each request as a queued call to a VoiceWorker living on that
 * thread. The worker builds its engine from a factory during init, and queues texts that arrive
 * before init. Once the engine is open, it replays the last speed and those texts. The default
 * engine tries each named engine in turn: speechd through its client library, the others through
 * Qt TextToSpeech. A VoiceShared flag set by shutdown makes a worker that is left behind do no
 * more work.
 */
#include "ui/platform/QtMachineVoice.h"

#include "core/speech/SpeechRate.h"
#include "ui/platform/SpeechdEngine.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTextToSpeech>
#include <QThread>

#include <atomic>
#include <optional>
#include <utility>

namespace tarvel {

namespace {

// The engines of Qt TextToSpeech.
class QtTextToSpeechEngine : public QObject, public VoiceEngine {
public:
    // Tries each name that Qt lists as available, in the given order. It returns the name the
    // opened engine reports, or an empty string if none opens.
    QString open(const QStringList &engines) override
    {
        const QStringList available = QTextToSpeech::availableEngines();
        for (const QString &name : engines) {
            if (available.contains(name) && openEngine(name))
                return m_tts->engine();
        }
        return {};
    }

    void say(const QString &text) override
    {
        if (m_tts)
            m_tts->say(text);
    }

    void stop() override
    {
        if (m_tts)
            m_tts->stop();
    }

    void setSpeed(int position) override
    {
        if (m_tts)
            m_tts->setRate(speech::machineRate(position, m_minRate, m_maxRate));
    }

private:
    bool openEngine(const QString &name)
    {
        // If this engine fails here, the unique_ptr deletes it on return.
        auto tts = std::make_unique<QTextToSpeech>(name, this);
        if (tts->state() == QTextToSpeech::Error)
            return false;
        if (name == QLatin1String("speechd")) {
            // speechd is kept only if it offers an English locale.
            if (!chooseEnglish(*tts))
                return false;
            m_maxRate = 1.0;
        } else {
            // flite fails with a streaming error from rate 0.3 on.
            m_maxRate = 0.2;
        }
        connect(tts.get(), &QTextToSpeech::stateChanged, this,
                [this](QTextToSpeech::State state) { speakingChanged(state == QTextToSpeech::Speaking); });
        // From here the QObject parent owns it and the unique_ptr no longer deletes it.
        m_tts = tts.release();
        return true;
    }

    static bool chooseEnglish(QTextToSpeech &tts)
    {
        QLocale english;
        bool found = false;
        for (const QLocale &l : tts.availableLocales()) {
            if (l.language() != QLocale::English)
                continue;
            // The first English locale is taken, and a United States one replaces it. With en_GB
            // then en_US the result is en_US; with en_US then en_GB it stays en_US.
            if (!found || l.territory() == QLocale::UnitedStates)
                english = l;
            found = true;
        }
        if (!found)
            return false;
        tts.setLocale(english);
        for (const QVoice &v : tts.availableVoices()) {
            // A voice whose name starts with this prefix is set if there is one; otherwise the
            // locale's default voice stays.
            if (v.name().startsWith(QLatin1String("English (America)"))) {
                tts.setVoice(v);
                break;
            }
        }
        return true;
    }

    QTextToSpeech *m_tts = nullptr;
    // The rate range handed to speech::machineRate; openEngine sets the upper end for each engine.
    double m_minRate = -1.0;
    double m_maxRate = 1.0;
};

// The first engine of the list that works: speech-dispatcher through its own
// client library (Qt's plugin for it lists every voice of every module when
// it starts: seconds of work), any other engine through Qt TextToSpeech.
class FirstWorkingEngine : public VoiceEngine {
public:
    QString open(const QStringList &engines) override
    {
        for (const QString &name : engines) {
            std::unique_ptr<VoiceEngine> engine;
            if (name == QLatin1String("speechd"))
                engine = std::make_unique<SpeechdEngine>(QCoreApplication::applicationName());
            else
                engine = std::make_unique<QtTextToSpeechEngine>();
            // These forward to this object's callbacks, which are read when they fire, so handlers
            // set after open still work.
            engine->onStarted = [this] {
                if (onStarted)
                    onStarted();
            };
            engine->onFinished = [this] {
                if (onFinished)
                    onFinished();
            };
            // Each engine is opened with only its own name; one that fails is destroyed at the end
            // of the loop pass.
            const QString opened = engine->open({name});
            if (!opened.isEmpty()) {
                m_engine = std::move(engine);
                return opened;
            }
        }
        return {};
    }

    void say(const QString &text) override
    {
        if (m_engine)
            m_engine->say(text);
    }

    void stop() override
    {
        if (m_engine)
            m_engine->stop();
    }

    void setSpeed(int position) override
    {
        if (m_engine)
            m_engine->setSpeed(position);
    }

private:
    std::unique_ptr<VoiceEngine> m_engine;
};

} // namespace

// What the voice and its thread share: the end of the voice, which a thread
// left behind may outlive.
struct VoiceShared {
    // Written by shutdown on the GUI thread and read on the voice thread, so it is atomic.
    std::atomic<bool> ended{false};
};

class VoiceWorker : public QObject {
    Q_OBJECT
public:
    VoiceWorker(VoiceEngineFactory factory, std::shared_ptr<VoiceShared> shared)
        : m_factory(std::move(factory))
        , m_shared(std::move(shared))
    {
    }

    void init(const QStringList &engines)
    {
        // If shutdown came before this queued init ran, no engine is built and no ready is sent.
        if (m_shared->ended)
            return;
        QString name;
        if (m_factory)
            m_engine = m_factory();
        if (m_engine) {
            m_engine->onStarted = [this] { Q_EMIT speakingStarted(); };
            m_engine->onFinished = [this] { Q_EMIT speakingFinished(); };
            name = m_engine->open(engines);
            // When no name opens, the engine is dropped and ready carries an empty name; later
            // speech is ignored.
            if (name.isEmpty())
                m_engine.reset();
        }
        // Set before the replays below, so speak() hands texts to the engine instead of queueing
        // them again.
        m_initialized = true;
        Q_EMIT ready(name);
        // A speed asked for before init is applied now that the engine exists.
        if (m_speed)
            setSpeed(*m_speed);
        // exchange empties the queue before it is replayed.
        const QStringList pending = std::exchange(m_pending, {});
        for (const QString &text : pending)
            speak(text);
    }

    void speak(const QString &text)
    {
        if (m_shared->ended)
            return;
        // Before init, texts wait in order; after an engine failed to open, they are dropped.
        if (!m_initialized)
            m_pending.append(text);
        else if (m_engine)
            m_engine->say(text);
    }

    void setSpeed(int position)
    {
        // Remembered even without an engine, so init can apply it.
        m_speed = position;
        if (m_engine && !m_shared->ended)
            m_engine->setSpeed(position);
    }

    void stop()
    {
        m_pending.clear();
        if (m_engine)
            m_engine->stop();
    }

Q_SIGNALS:
    void ready(const QString &engine);
    void speakingStarted();
    void speakingFinished();

private:
    VoiceEngineFactory m_factory;
    std::shared_ptr<VoiceShared> m_shared;
    std::unique_ptr<VoiceEngine> m_engine;
    bool m_initialized = false;
    QStringList m_pending;
    std::optional<int> m_speed;
};

QtMachineVoice::QtMachineVoice(QStringList engines, QObject *parent)
    : QtMachineVoice(std::move(engines), [] { return std::make_unique<FirstWorkingEngine>(); }, parent)
{
}

QtMachineVoice::QtMachineVoice(QStringList engines, VoiceEngineFactory engine, QObject *parent)
    : QObject(parent)
    , m_thread(new QThread)
    , m_shared(std::make_shared<VoiceShared>())
    , m_engines(engines.isEmpty() ? QStringList{QStringLiteral("speechd"), QStringLiteral("flite")}
                                  : std::move(engines))
{
    // The worker has no parent so that it can move to the thread. deleteLater removes it when the
    // thread finishes, or shutdown deletes it if the thread never ran.
    m_worker = new VoiceWorker(std::move(engine), m_shared);
    m_thread->setObjectName(QStringLiteral("MachineVoice"));
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    // These signals come from the voice thread and reach this object as queued calls on its own
    // thread.
    connect(m_worker, &VoiceWorker::ready, this, &QtMachineVoice::ready);
    connect(m_worker, &VoiceWorker::speakingStarted, this, &QtMachineVoice::speakingStarted);
    connect(m_worker, &VoiceWorker::speakingFinished, this, &QtMachineVoice::speakingFinished);
}

QtMachineVoice::~QtMachineVoice()
{
    shutdown();
}

bool QtMachineVoice::shutdown()
{
    // Repeated calls, including the one from the destructor, return true at once.
    if (m_ended)
        return true;
    m_ended = true;
    m_shared->ended = true;
    // No more signals from the worker reach this object, which may be destroyed next.
    disconnect(m_worker, nullptr, this, nullptr);
    // The thread never started because prepare() was not called, so no event loop will run
    // deleteLater; both objects are deleted here.
    if (!m_thread->isRunning()) {
        delete m_worker;
        delete m_thread;
        return true;
    }

    // The thread object goes once the thread has ended, now or whenever
    // the speech service lets it go.
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    // Stop first, then leave the loop: a quit posted from here could end the
    // loop before the stop is handled.
    QMetaObject::invokeMethod(
        m_worker,
        [w = m_worker] {
            // Runs on the voice thread: pending texts are dropped and the engine is stopped before
            // the loop ends.
            w->stop();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);

    // A thread still blocked in the speech service is left behind: the
    // process may end while it waits. Ending the server to set it free would
    // end every other client's speech with it.
    return m_thread->wait(QDeadlineTimer(kShutdownWaitMs));
}

std::shared_ptr<QtMachineVoice> QtMachineVoice::shared()
{
    // Kept on the heap and not destroyed by static teardown. The post routine deletes it while the
    // QCoreApplication is being destroyed, so the voice's thread ends while Qt still exists.
    static std::shared_ptr<QtMachineVoice> *instance = nullptr;
    if (!instance) {
        instance = new std::shared_ptr<QtMachineVoice>(std::make_shared<QtMachineVoice>());
        // Ends the voice while the application still exists.
        qAddPostRoutine([] {
            delete instance;
            instance = nullptr;
        });
    }
    // Every caller gets the same instance until the post routine has run.
    return *instance;
}

void QtMachineVoice::prepare()
{
    // Only the first call starts the thread, and none does after shutdown.
    if (m_prepared || m_ended)
        return;
    m_prepared = true;
    m_thread->start();
    // The engine list is copied into the queued call, which runs on the voice thread.
    QMetaObject::invokeMethod(m_worker, [w = m_worker, e = m_engines] { w->init(e); }, Qt::QueuedConnection);
}

void QtMachineVoice::speak(const QString &text)
{
    if (m_ended)
        return;
    // This is posted even before prepare(), and the event waits until the thread's loop runs. Such
    // a speak arrives before init, so it lands in m_pending, and init's replay speaks it.
    QMetaObject::invokeMethod(m_worker, [w = m_worker, text] { w->speak(text); }, Qt::QueuedConnection);
}

void QtMachineVoice::setSpeed(int position)
{
    if (m_ended)
        return;
    // The same order holds as for speak: a speed set before init is kept in m_speed, and init
    // applies it.
    QMetaObject::invokeMethod(m_worker, [w = m_worker, position] { w->setSpeed(position); },
                              Qt::QueuedConnection);
}

} // namespace tarvel

#include "QtMachineVoice.moc"
