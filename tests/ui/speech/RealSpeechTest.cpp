// The real machine voice and sound player, heard by a PulseAudio null sink
// that the test starts for itself.
#include "ui/speech/QtMachineVoice.h"
#include "ui/speech/QtSoundPlayer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

using namespace tarvel;

namespace {

// A PulseAudio server with a null sink in a temporary folder; the process's
// sound goes there through PULSE_SERVER.
class NullSink {
public:
    bool start()
    {
        if (!m_dir.isValid() || QStandardPaths::findExecutable("pulseaudio").isEmpty())
            return false;
        const QString runtime = m_dir.filePath("rt");
        const QString home = m_dir.filePath("home");
        QDir().mkpath(runtime + "/pulse");
        QDir().mkpath(home);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_socket = runtime + "/pulse/native";
        QFile config(m_dir.filePath("null.pa"));
        if (!config.open(QIODevice::WriteOnly))
            return false;
        config.write("load-module module-native-protocol-unix auth-anonymous=1 socket=" + m_socket.toUtf8()
                     + "\n"
                       "load-module module-null-sink sink_name=nullsink "
                       "sink_properties=device.description=NullSink\n"
                       "set-default-sink nullsink\n");
        config.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.remove("PULSE_SERVER");
        m_server.setProcessEnvironment(env);
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start("pulseaudio", {"--daemonize=no", "-n", "-F", config.fileName(), "--exit-idle-time=-1"});
        if (!m_server.waitForStarted(5000))
            return false;
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(m_socket) && waited.elapsed() < 10000 && m_server.state() == QProcess::Running)
            QTest::qWait(50);
        if (!QFile::exists(m_socket))
            return false;
        qputenv("PULSE_SERVER", "unix:" + m_socket.toUtf8());
        return true;
    }

    ~NullSink()
    {
        qunsetenv("PULSE_SERVER");
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000)) {
                m_server.kill();
                m_server.waitForFinished(2000);
            }
        }
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    QString m_socket;
};

// A wave file of the given length made by sox, or by espeak-ng when sox is missing.
bool makeWave(const QString &path)
{
    if (!QStandardPaths::findExecutable("sox").isEmpty())
        return QProcess::execute("sox", {"-n", "-r", "22050", "-c", "1", "-b", "16", path, "synth", "0.8",
                                         "sine", "440"})
               == 0;
    return QProcess::execute("espeak-ng", {"-w", path, "successfully"}) == 0;
}

class PaintCounter : public QWidget {
public:
    std::atomic<bool> playing{false};
    int paintsWhilePlaying = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        if (playing)
            ++paintsWhilePlaying;
    }
};

} // namespace

TEST(RealSpeech, WaveFilePlaysToItsEndWhileWindowsRepaintAndTimersWait)
{
    NullSink sink;
    if (!sink.start())
        GTEST_SKIP() << "PulseAudio cannot start here";
    const QString wave = sink.path("tone.wav");
    ASSERT_TRUE(makeWave(wave));

    PaintCounter window;
    window.resize(100, 100);
    window.show();
    QTest::qWait(50);

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);

    QtSoundPlayer player;
    // Another thread asks for a repaint while the GUI thread waits.
    std::thread repaint([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        QMetaObject::invokeMethod(&window, [&] { window.update(); }, Qt::QueuedConnection);
    });
    QElapsedTimer played;
    played.start();
    window.playing = true;
    player.playAndWait(wave);
    window.playing = false;
    const qint64 ms = played.elapsed();
    repaint.join();

    EXPECT_GE(ms, 700) << "returned before the sound ended";
    EXPECT_GT(window.paintsWhilePlaying, 0);
    EXPECT_EQ(ticks, 0);
    ticker.setInterval(60000);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ticks, 1);

    // A second file plays as well; a missing one returns.
    player.playAndWait(wave);
    player.playAndWait(sink.path("missing.wav"));
}

TEST(RealSpeech, MachineVoiceSpeaksWhatWasAskedBeforeItWasReady)
{
    NullSink sink;
    if (!sink.start())
        GTEST_SKIP() << "PulseAudio cannot start here";
    // flite plays inside this process, so the sink hears it.
    QtMachineVoice voice({"flite"});
    QSignalSpy ready(&voice, &QtMachineVoice::ready);
    QSignalSpy started(&voice, &QtMachineVoice::speakingStarted);
    QSignalSpy finished(&voice, &QtMachineVoice::speakingFinished);
    voice.speak("successfully");
    voice.setSpeed(250);
    voice.prepare();
    QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 20000);
    EXPECT_EQ(ready.at(0).at(0).toString(), "flite");
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    EXPECT_EQ(started.size(), 1);

    voice.speak("abate");
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 20000);
}

TEST(RealSpeech, DefaultVoiceGetsReadyWhileTheGuiThreadGoesOn)
{
    NullSink sink;
    if (!sink.start())
        GTEST_SKIP() << "PulseAudio cannot start here";
    // Making the speech service's engine takes seconds; the GUI thread's
    // timers must keep running meanwhile.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    ticker.start(20);
    QtMachineVoice voice;
    QSignalSpy ready(&voice, &QtMachineVoice::ready);
    voice.prepare();
    QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 30000);
    const QString engine = ready.at(0).at(0).toString();
    EXPECT_TRUE(engine == "speechd" || engine == "flite") << engine.toStdString();
    EXPECT_LT(longestGap, 2000);
}

TEST(RealSpeech, SpeechDispatcherSpeaksThroughItsClientLibraryAndEndsWithTheVoice)
{
    NullSink sink;
    if (!sink.start())
        GTEST_SKIP() << "PulseAudio cannot start here";
    if (QStandardPaths::findExecutable("speech-dispatcher").isEmpty())
        GTEST_SKIP() << "speech-dispatcher is not installed";
    // A server of its own, started by the voice with this process's sound.
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // The client library keeps the runtime folder it saw first: the address
    // names the socket the new server makes there.
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("SPEECHD_ADDRESS",
            "unix_socket:" + QFile::encodeName(runtime.filePath("speech-dispatcher/speechd.sock")));
    // Servers of this user (other programs' too) serving our runtime folder.
    const auto ours = [&runtime] {
        int n = 0;
        for (qint64 pid : SpeechServers::system().running()) {
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(QFile::encodeName(runtime.path())))
                ++n;
        }
        return n;
    };
    {
        QtMachineVoice voice({"speechd"});
        QSignalSpy ready(&voice, &QtMachineVoice::ready);
        QSignalSpy started(&voice, &QtMachineVoice::speakingStarted);
        QSignalSpy finished(&voice, &QtMachineVoice::speakingFinished);
        voice.speak("successfully");
        voice.setSpeed(200);
        voice.prepare();
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 20000);
        EXPECT_EQ(ready.at(0).at(0).toString(), "speechd");
        EXPECT_EQ(ours(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        EXPECT_EQ(started.size(), 1);
        voice.speak("abate");
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 20000);
        EXPECT_TRUE(voice.shutdown());
    }
    // The server started for the voice ended with it.
    QTRY_COMPARE_WITH_TIMEOUT(ours(), 0, 5000);
    qunsetenv("SPEECHD_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
}
