/*
 * Runs Qt TextToSpeech on a QThread of its own. QtMachineVoice posts queued lambdas to a
 * VoiceWorker moved to that thread, and the worker's signals are relayed back as the voice's own.
 * prepare starts the thread and queues init, which tries the engines in order. Texts and speed set
 * before init has run are held by the worker and applied once an engine is chosen. The worker is
 * deleted on its own thread when the thread finishes, or directly when the thread never started.
 */
#include "ui/speech/QtMachineVoice.h"

#include "core/speech/SpeechRate.h"

#include <QCoreApplication>
#include <QTextToSpeech>

#include <optional>
#include <utility>

namespace tarvel {

// Owns the TextToSpeech engine and does all its work on the voice's thread; every call reaches it
// through a queued invocation.
class VoiceWorker : public QObject {
    Q_OBJECT
public:
    // Opens the first listed engine that Qt reports available and that opens without error. ready
    // carries that engine's name, or an empty name when none opened. Speed and texts that came in
    // earlier are then applied to the chosen engine.
    void init(const QStringList &engines)
    {
        const QStringList available = QTextToSpeech::availableEngines();
        for (const QString &name : engines) {
            if (available.contains(name) && open(name))
                break;
        }
        m_initialized = true;
        Q_EMIT ready(m_tts ? m_tts->engine() : QString());
        if (m_speed)
            setSpeed(*m_speed);
        // std::exchange empties m_pending before the replay, so each text goes to the engine now,
        // or is dropped when no engine opened.
        const QStringList pending = std::exchange(m_pending, {});
        for (const QString &text : pending)
            speak(text);
    }

    // Before init, texts queue in order; after init without an engine, they are dropped.
    void speak(const QString &text)
    {
        if (!m_initialized)
            m_pending.append(text);
        else if (m_tts)
            m_tts->say(text);
    }

    // The position is kept even without an engine, so init can apply the latest one later.
    void setSpeed(int position)
    {
        m_speed = position;
        if (m_tts)
            m_tts->setRate(speech::machineRate(position, m_minRate, m_maxRate));
    }

Q_SIGNALS:
    void ready(const QString &engine);
    void speakingStarted();
    void speakingFinished();

private:
    // Gives false, and the engine object is freed, when it starts in the Error state or when
    // speechd offers no English locale. Only on success is its state watched and the engine kept
    // as m_tts, a child of the worker.
    bool open(const QString &name)
    {
        auto tts = std::make_unique<QTextToSpeech>(name, this);
        if (tts->state() == QTextToSpeech::Error)
            return false;
        if (name == QLatin1String("speechd")) {
            if (!chooseEnglish(*tts))
                return false;
            // speechd gets the whole upper half of Qt's rate range.
            m_maxRate = 1.0;
        } else {
            // flite fails with a streaming error from rate 0.3 on.
            m_maxRate = 0.2;
        }
        // Any state after Speaking (Ready, Paused, Error) counts as the end, and only once after
        // each start.
        connect(tts.get(), &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
            if (state == QTextToSpeech::Speaking) {
                m_speaking = true;
                Q_EMIT speakingStarted();
            } else if (m_speaking) {
                m_speaking = false;
                Q_EMIT speakingFinished();
            }
        });
        m_tts = tts.release();
        return true;
    }

    // Takes the first English locale, replaced by any United States one: en_GB, en_US, en_AU gives
    // en_US. Then the first voice whose name starts with "English (America)" is chosen; without
    // one, the locale's own voice stays.
    static bool chooseEnglish(QTextToSpeech &tts)
    {
        QLocale english;
        bool found = false;
        for (const QLocale &l : tts.availableLocales()) {
            if (l.language() != QLocale::English)
                continue;
            if (!found || l.territory() == QLocale::UnitedStates)
                english = l;
            found = true;
        }
        if (!found)
            return false;
        tts.setLocale(english);
        for (const QVoice &v : tts.availableVoices()) {
            if (v.name().startsWith(QLatin1String("English (America)"))) {
                tts.setVoice(v);
                break;
            }
        }
        return true;
    }

    QTextToSpeech *m_tts = nullptr;
    bool m_initialized = false;
    bool m_speaking = false;
    QStringList m_pending;
    std::optional<int> m_speed;
    // The rate range machineRate maps slider positions into; Qt's rates run from -1 to 1.
    double m_minRate = -1.0;
    double m_maxRate = 1.0;
};

// The worker has no parent, which moveToThread needs; an empty engines list means speechd, then
// flite.
QtMachineVoice::QtMachineVoice(QStringList engines, QObject *parent)
    : QObject(parent)
    , m_worker(new VoiceWorker)
    , m_engines(engines.isEmpty() ? QStringList{QStringLiteral("speechd"), QStringLiteral("flite")}
                                  : std::move(engines))
{
    m_thread.setObjectName(QStringLiteral("MachineVoice"));
    m_worker->moveToThread(&m_thread);
    // deleteLater on finished deletes the worker on its own thread once quit has ended the loop.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &VoiceWorker::ready, this, &QtMachineVoice::ready);
    connect(m_worker, &VoiceWorker::speakingStarted, this, &QtMachineVoice::speakingStarted);
    connect(m_worker, &VoiceWorker::speakingFinished, this, &QtMachineVoice::speakingFinished);
}

QtMachineVoice::~QtMachineVoice()
{
    // Without a running thread the worker has no event loop to run deleteLater, so it is deleted
    // here.
    if (!m_thread.isRunning()) {
        delete m_worker;
        return;
    }
    // Waits for an engine still being made: it cannot be interrupted.
    m_thread.quit();
    m_thread.wait();
}

// The pointer is held on the heap so that a post routine can drop it; callers holding a copy keep
// the voice alive past that. A call after the post routine has run makes a new voice.
std::shared_ptr<QtMachineVoice> QtMachineVoice::shared()
{
    static std::shared_ptr<QtMachineVoice> *instance = nullptr;
    if (!instance) {
        instance = new std::shared_ptr<QtMachineVoice>(std::make_shared<QtMachineVoice>());
        // Ends the voice's thread while the application still exists.
        qAddPostRoutine([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}

// Only the first call starts the thread and queues init; later calls do nothing.
void QtMachineVoice::prepare()
{
    if (m_prepared)
        return;
    m_prepared = true;
    m_thread.start();
    QMetaObject::invokeMethod(m_worker, [w = m_worker, e = m_engines] { w->init(e); }, Qt::QueuedConnection);
}

void QtMachineVoice::speak(const QString &text)
{
    // Queued onto the worker's thread; calls made before prepare wait in the event queue until the
    // thread runs, and reach the worker ahead of init.
    QMetaObject::invokeMethod(m_worker, [w = m_worker, text] { w->speak(text); }, Qt::QueuedConnection);
}

void QtMachineVoice::setSpeed(int position)
{
    QMetaObject::invokeMethod(m_worker, [w = m_worker, position] { w->setSpeed(position); },
                              Qt::QueuedConnection);
}

} // namespace tarvel

#include "QtMachineVoice.moc"
