#include "ui/platform/QtSoundPlayer.h"

#include "ui/platform/InputDeferral.h"
#include "ui/platform/TimerDeferral.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

namespace tarvel {

class SoundWorker : public QObject {
    Q_OBJECT
public:
    void play(int id, const QString &path)
    {
        if (!m_player)
            create();
        finish();
        m_id = id;
        m_active = true;
        // A file that never reports its end must not hold the program.
        m_guard->start(kLoadLimitMs);
        m_player->setSource(QUrl::fromLocalFile(path));
        m_player->play();
    }

    // Ends the sound of play(id) if it is still playing.
    void stop(int id)
    {
        if (m_active && m_id == id)
            finish();
    }

Q_SIGNALS:
    void finished(int id);

private:
    // Playback ends are reported up to 1.5 s late on PulseAudio.
    static constexpr int kLoadLimitMs = 10000;
    static constexpr int kEndSlackMs = 5000;

    void create()
    {
        m_player = new QMediaPlayer(this);
        m_output = new QAudioOutput(this);
        m_player->setAudioOutput(m_output);
        m_guard = new QTimer(this);
        m_guard->setSingleShot(true);
        connect(m_guard, &QTimer::timeout, this, [this] { finish(); });
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
            if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia)
                finish();
        });
        connect(m_player, &QMediaPlayer::errorOccurred, this, [this] { finish(); });
        connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
            if (m_active && ms > 0)
                m_guard->start(static_cast<int>(std::min<qint64>(ms + kEndSlackMs, 3600 * 1000)));
        });
    }

    void finish()
    {
        if (!m_active)
            return;
        m_active = false;
        m_guard->stop();
        m_player->stop();
        m_player->setSource(QUrl());
        Q_EMIT finished(m_id);
    }

    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    QTimer *m_guard = nullptr;
    int m_id = 0;
    bool m_active = false;
};

QtSoundPlayer::QtSoundPlayer(QObject *parent) : QObject(parent), m_worker(new SoundWorker)
{
    m_thread.setObjectName(QStringLiteral("SoundPlayer"));
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
}

QtSoundPlayer::~QtSoundPlayer()
{
    if (!m_thread.isRunning()) {
        delete m_worker;
        return;
    }
    m_thread.quit();
    m_thread.wait();
}

SoundPlayer::Playback QtSoundPlayer::playAndWait(const QString &localPath)
{
    // A second sound cannot start while one plays: the thread is waiting.
    if (m_playing)
        return Playback::Ended;
    m_playing = true;
    if (!m_thread.isRunning())
        m_thread.start();
    const int id = ++m_lastId;
    QEventLoop loop;
    connect(m_worker, &SoundWorker::finished, &loop, [&loop, id](int done) {
        if (done == id)
            loop.quit();
    });
    QMetaObject::invokeMethod(m_worker, [w = m_worker, id, localPath] { w->play(id, localPath); },
                              Qt::QueuedConnection);
    bool cut = false;
    {
        // Destroyed in reverse order: the held input (a close first of all)
        // is handed on before the timers that fell due.
        TimerDeferral timers;
        InputDeferral input([&loop, &cut, w = m_worker, id] {
            cut = true;
            QMetaObject::invokeMethod(w, [w, id] { w->stop(id); }, Qt::QueuedConnection);
            loop.quit();
        });
        // Input is held by the deferral, not by the loop: a loop that
        // excludes user input holds back the window manager's close request
        // too, so the close would wait for the sound and then find the
        // caller's next message box blocking the window.
        loop.exec();
    }
    m_playing = false;
    return cut ? Playback::CutByClose : Playback::Ended;
}

} // namespace tarvel

#include "QtSoundPlayer.moc"
