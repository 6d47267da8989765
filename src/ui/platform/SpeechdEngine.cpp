/*
 * Speaks through a speech-dispatcher connection. open() connects in threaded mode and sets
 * American English. It registers the engine under the connection's client id and turns on begin,
 * end and cancel notifications. The library calls back on its reader thread with only that id.
 * onEvent finds the engine in the registry, under a mutex, and queues handle() onto the engine's
 * thread, where speakingChanged reports the state. say, stop and setSpeed do nothing until open
 * has succeeded.
 */
#include "ui/platform/SpeechdEngine.h"

#include "core/speech/SpeechRate.h"

#include <QHash>

#include <cmath>
#include <cstdlib>
#include <mutex>

#include <libspeechd.h>

namespace tarvel {

namespace {

// The library's callbacks carry no pointer of ours, only the connection's
// client number: the open engines by that number.
std::mutex registryMutex;
QHash<std::size_t, SpeechdEngine *> &registry()
{
    static QHash<std::size_t, SpeechdEngine *> engines;
    return engines;
}

SPDConnection *conn(void *connection)
{
    return static_cast<SPDConnection *>(connection);
}

} // namespace

SpeechdEngine::SpeechdEngine(QString clientName) : m_clientName(std::move(clientName)) {}

SpeechdEngine::~SpeechdEngine()
{
    if (!m_connection)
        return;
    {
        // From here on no callback reaches this engine.
        const std::lock_guard lock(registryMutex);
        // The entry is removed before spd_close, so a callback still arriving finds no engine to
        // queue to.
        registry().remove(m_clientId);
    }
    spd_close(conn(m_connection));
}

QString SpeechdEngine::open(const QStringList &engines)
{
    // With a connection already open this reports "speechd" again. Without "speechd" in the list
    // it reports empty.
    if (m_connection || !engines.contains(QLatin1String("speechd")))
        return m_connection ? QStringLiteral("speechd") : QString();
    char *error = nullptr;
    const QByteArray client = m_clientName.toUtf8();
    SPDConnection *connection =
        spd_open2(client.constData(), "main", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
    // The error text is only released, never read; free on a null pointer does nothing.
    std::free(error);
    if (!connection)
        return {};
    const int id = spd_get_client_id(connection);
    // A negative id cannot serve as the registry key. A failed language setting also closes the
    // connection and reports no engine.
    if (id < 0 || spd_set_language(connection, "en-US") != 0) {
        spd_close(connection);
        return {};
    }
    m_connection = connection;
    m_clientId = static_cast<std::size_t>(id);
    {
        const std::lock_guard lock(registryMutex);
        // Registered before notifications are turned on, so the first callback can find the
        // engine.
        registry().insert(m_clientId, this);
    }
    connection->callback_begin = [](std::size_t, std::size_t clientId, SPDNotificationType) {
        onEvent(clientId, Event::Begin);
    };
    // A cancel counts as an end, so stopped speech also clears the speaking state.
    connection->callback_end = connection->callback_cancel = [](std::size_t, std::size_t clientId,
                                                                    SPDNotificationType) {
        onEvent(clientId, Event::End);
    };
    spd_set_notification_on(connection, SPD_BEGIN);
    spd_set_notification_on(connection, SPD_END);
    spd_set_notification_on(connection, SPD_CANCEL);
    return QStringLiteral("speechd");
}

void SpeechdEngine::onEvent(std::size_t clientId, Event event)
{
    // Called on the library's reader thread: handled on the engine's own.
    const std::lock_guard lock(registryMutex);
    // The engine is the queued call's context object, so Qt drops the call if the engine is
    // deleted before it runs.
    if (SpeechdEngine *engine = registry().value(clientId))
        QMetaObject::invokeMethod(engine, [engine, event] { engine->handle(event); }, Qt::QueuedConnection);
}

void SpeechdEngine::handle(Event event)
{
    speakingChanged(event == Event::Begin);
}

void SpeechdEngine::say(const QString &text)
{
    if (m_connection)
        spd_say(conn(m_connection), SPD_TEXT, text.toUtf8().constData());
}

void SpeechdEngine::stop()
{
    if (m_connection)
        spd_cancel(conn(m_connection));
}

void SpeechdEngine::setSpeed(int position)
{
    if (m_connection)
        spd_set_voice_rate(conn(m_connection), static_cast<int>(std::lround(speech::machineRate(position, -1.0, 1.0) * 100.0)));
}

} // namespace tarvel
