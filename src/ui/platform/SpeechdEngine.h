#pragma once

#include "ui/platform/VoiceEngine.h"

#include <QObject>

namespace tarvel {

// speech-dispatcher through its own client library: connecting takes a few
// milliseconds and asks the server for nothing it does not need (no list of
// voices). The voice is the server's English (American) one at the chosen
// rate. Made, used and deleted on one thread with an event loop; the
// server's start and end of speech reach onStarted and onFinished there.
class SpeechdEngine : public QObject, public VoiceEngine {
    Q_OBJECT
public:
    // clientName: how the server knows the program.
    explicit SpeechdEngine(QString clientName = QStringLiteral("tarvel"));
    ~SpeechdEngine() override;

    // Connects when engines names "speechd" (starting the server when it is
    // not running); returns "speechd", or empty when it cannot connect.
    QString open(const QStringList &engines) override;
    void say(const QString &text) override;
    void stop() override;
    void setSpeed(int position) override;

private:
    enum class Event { Begin, End };
    static void onEvent(std::size_t clientId, Event event);
    void handle(Event event);

    QString m_clientName;
    // The library's SPDConnection (an unnamed struct: not declarable here).
    void *m_connection = nullptr;
    std::size_t m_clientId = 0;
};

} // namespace tarvel
