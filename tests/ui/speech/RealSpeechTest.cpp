// The real machine voice and sound player, heard by a PulseAudio null sink
// that the test starts for itself.
#include "core/base/AppContext.h"
#include "support/TempDir.h"
#include "ui/platform/QtMachineVoice.h"
#include "ui/platform/QtSoundPlayer.h"
#include "ui/speech/SpeechService.h"
#include "ui/speech/VoiceTab.h"
#include "ui/support/FakeAsker.h"
#include "ui/support/FakeSpeech.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include <signal.h>

using namespace tarvel;

namespace {

// A PulseAudio server with a null sink in a temporary folder; the process's
// sound goes there through PULSE_SERVER.
class NullSink {
public:
    // Returns false, and callers then skip, when the temporary folder is invalid, pulseaudio is
    // missing, the config cannot be written, the server does not start within 5 s, or its socket
    // does not appear. PULSE_SERVER is set for this process only on success.
    bool start()
    {
        if (!m_dir.isValid() || QStandardPaths::findExecutable("pulseaudio").isEmpty())
            return false;
        const QString runtime = m_dir.filePath("rt");
        const QString home = m_dir.filePath("home");
        QDir().mkpath(runtime + "/pulse");
        QDir().mkpath(home);
        // The runtime folder is made readable, writable and searchable by its owner only.
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_socket = runtime + "/pulse/native";
        QFile config(m_dir.filePath("null.pa"));
        if (!config.open(QIODevice::WriteOnly))
            return false;
        // The config opens a native-protocol socket at m_socket with anonymous access, so clients
        // need no cookie. It also makes a null sink the default, so played sound goes to no
        // device.
        config.write("load-module module-native-protocol-unix auth-anonymous=1 socket=" + m_socket.toUtf8()
                     + "\n"
                       "load-module module-null-sink sink_name=nullsink "
                       "sink_properties=device.description=NullSink\n"
                       "set-default-sink nullsink\n");
        config.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // HOME and XDG_RUNTIME_DIR point the server into the temporary folder. An inherited
        // PULSE_SERVER is kept out of the server's environment.
        env.insert("HOME", home);
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.remove("PULSE_SERVER");
        m_server.setProcessEnvironment(env);
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        // -n skips the default script so only null.pa is loaded. --daemonize=no keeps the server
        // as this QProcess's child, and --exit-idle-time=-1 keeps it running with no clients.
        m_server.start("pulseaudio", {"--daemonize=no", "-n", "-F", config.fileName(), "--exit-idle-time=-1"});
        if (!m_server.waitForStarted(5000))
            return false;
        QElapsedTimer waited;
        waited.start();
        // The socket file appearing is the sign that the server accepts clients. The loop gives up
        // after 10 s, or at once if the server process stops running.
        while (!QFile::exists(m_socket) && waited.elapsed() < 10000 && m_server.state() == QProcess::Running)
            QTest::qWait(50);
        if (!QFile::exists(m_socket))
            return false;
        // Set only after the socket exists, so each client made later in this process connects to
        // the null sink.
        qputenv("PULSE_SERVER", "unix:" + m_socket.toUtf8());
        return true;
    }

    ~NullSink()
    {
        // PULSE_SERVER is unset before the server is stopped. terminate gets 5 s to take effect,
        // and kill follows only if the server is still running after that.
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

// A wave file of the given length made by sox, or a spoken word by espeak-ng
// when sox is missing and the length does not matter.
bool makeWave(const QString &path, double seconds = 0.8, bool exactLength = false)
{
    // The file's folder is made first. With sox the file is a 440 Hz sine at 22050 Hz, mono,
    // 16-bit, lasting the given seconds; the default 0.8 gives the 800 ms tone that the first test
    // times.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!QStandardPaths::findExecutable("sox").isEmpty())
        return QProcess::execute("sox", {"-n", "-r", "22050", "-c", "1", "-b", "16", path, "synth",
                                         QString::number(seconds), "sine", "440"})
               == 0;
    // espeak-ng's spoken word has its own length, so it is used only when exactLength is false.
    // The function returns false when neither tool can produce the file.
    return !exactLength && QProcess::execute("espeak-ng", {"-w", path, "successfully"}) == 0;
}

// A runtime folder of its own for speech-dispatcher: while it exists the
// process's XDG_RUNTIME_DIR and the client library's address point there,
// so the servers serving it are the test's own; they end with it.
class SpeechRuntime {
public:
    // Records whether XDG_RUNTIME_DIR was set and its old value, so the destructor can restore it
    // or unset it.
    SpeechRuntime()
        : m_hadRuntime(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        , m_oldRuntime(qgetenv("XDG_RUNTIME_DIR"))
    {
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The client library keeps the runtime folder it saw first: the
        // address names the socket the server makes here.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
        // The address names the socket under this folder, the same path socket() returns and the
        // shared-server test passes with -S.
        qputenv("SPEECHD_ADDRESS", "unix_socket:" + QFile::encodeName(socket()));
    }

    ~SpeechRuntime()
    {
        // Each matching server gets SIGTERM and up to 3 s to exit; any still found then gets
        // SIGKILL. The environment is put back only after that.
        const QList<qint64> pids = servers();
        for (qint64 pid : pids)
            ::kill(static_cast<pid_t>(pid), SIGTERM);
        QElapsedTimer waited;
        waited.start();
        while (!servers().isEmpty() && waited.elapsed() < 3000)
            QTest::qWait(50);
        for (qint64 pid : servers())
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        qunsetenv("SPEECHD_ADDRESS");
        if (m_hadRuntime)
            qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

    QString socket() const { return m_dir.filePath("speech-dispatcher/speechd.sock"); }

    // The speech-dispatcher servers serving this folder, read from /proc.
    QList<qint64> servers() const
    {
        QList<qint64> pids;
        // Scans each numeric /proc entry; an entry whose cmdline cannot be opened, such as a
        // process that has just ended, is skipped.
        const QStringList entries = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &entry : entries) {
            bool ok = false;
            const qint64 pid = entry.toLongLong(&ok);
            QFile cmdline("/proc/" + entry + "/cmdline");
            if (!ok || !cmdline.open(QIODevice::ReadOnly))
                continue;
            const QByteArray args = cmdline.readAll();
            // cmdline holds NUL-separated arguments. The first argument's file name must be
            // speech-dispatcher, and this folder's path must appear somewhere in the arguments, as
            // it does in a socket path given with -S.
            if (QFileInfo(QFile::decodeName(args.left(args.indexOf('\0')))).fileName() == "speech-dispatcher"
                && args.contains(QFile::encodeName(m_dir.path())))
                pids.append(pid);
        }
        return pids;
    }

private:
    QTemporaryDir m_dir;
    bool m_hadRuntime;
    QByteArray m_oldRuntime;
};

bool alive(qint64 pid)
{
    // Signal 0 delivers nothing: kill only checks that the process exists and can be signalled,
    // and returns 0 if so.
    return ::kill(static_cast<pid_t>(pid), 0) == 0;
}

class PaintCounter : public QWidget {
public:
    // Atomic because the test sets it around playAndWait while paintEvent reads it; only paints
    // made while it is true are counted.
    std::atomic<bool> playing{false};
    int paintsWhilePlaying = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        // A positive count shows the loop turned by playAndWait still delivered paint events.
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

    // The window is shown and given 50 ms before playing, so the paint counted later comes from
    // the queued update and not from the first show.
    PaintCounter window;
    window.resize(100, 100);
    window.show();
    QTest::qWait(50);

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    // A 20 ms ticker would fire dozens of times during the 0.8 s tone if playAndWait let timers
    // run; the test expects none.
    ticker.start(20);

    QtSoundPlayer player;
    // Another thread asks for a repaint while the GUI thread waits.
    std::thread repaint([&] {
        // 300 ms in, well inside the 0.8 s tone, so the queued update reaches the window only if
        // playAndWait's wait delivers posted events.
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

    // The tone lasts 800 ms; the 700 ms floor allows for timing slack but still catches a return
    // near the start of play.
    EXPECT_GE(ms, 700) << "returned before the sound ended";
    EXPECT_GT(window.paintsWhilePlaying, 0);
    EXPECT_EQ(ticks, 0);
    // The interval is pushed far out, so the single tick expected next can only be the deferred
    // one delivered by sendPostedEvents.
    ticker.setInterval(60000);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ticks, 1);

    // A second file plays as well; a missing one returns.
    player.playAndWait(wave);
    // No result is checked here: the test passes as long as a second play and a missing file both
    // return.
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
    // speak and setSpeed come before prepare; the voice is expected to keep both and speak once it
    // is ready, giving exactly one start and one finish.
    voice.speak("successfully");
    voice.setSpeed(250);
    voice.prepare();
    QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 20000);
    // ready carries the name of the chosen engine as its first argument.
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
    // longestGap is the largest time between two ticks of a 20 ms timer while the voice gets
    // ready. Building the engine takes seconds, so a gap under 2 s shows that the work did not
    // hold up this thread.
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
    // Either engine is accepted, because the default voice may end up with either.
    EXPECT_TRUE(engine == "speechd" || engine == "flite") << engine.toStdString();
    EXPECT_LT(longestGap, 2000);
}

TEST(RealSpeech, SpeechDispatcherSpeaksThroughItsClientLibrary)
{
    NullSink sink;
    if (!sink.start())
        GTEST_SKIP() << "PulseAudio cannot start here";
    if (QStandardPaths::findExecutable("speech-dispatcher").isEmpty())
        GTEST_SKIP() << "speech-dispatcher is not installed";
    // The voice starts the server, with this process's sound.
    SpeechRuntime runtime;
    QtMachineVoice voice({"speechd"});
    QSignalSpy ready(&voice, &QtMachineVoice::ready);
    QSignalSpy started(&voice, &QtMachineVoice::speakingStarted);
    QSignalSpy finished(&voice, &QtMachineVoice::speakingFinished);
    voice.speak("successfully");
    voice.setSpeed(200);
    voice.prepare();
    QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 20000);
    EXPECT_EQ(ready.at(0).at(0).toString(), "speechd");
    // Exactly one server serves the test's folder, and it is the one the voice started.
    EXPECT_EQ(runtime.servers().size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    EXPECT_EQ(started.size(), 1);
    voice.speak("abate");
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 20000);
    // The voice is idle after both finishes, so shutdown is expected to report it ended in time.
    EXPECT_TRUE(voice.shutdown());
}

namespace {

struct ServerCase {
    const char *name;
    // Running before the voice connects (a screen reader's, say), or
    // started by the voice itself.
    bool startedBefore;
};

class SharedSpeechServer : public ::testing::TestWithParam<ServerCase> {};

} // namespace

TEST_P(SharedSpeechServer, OutlivesTheVoiceWhileAnotherClientSpeaks)
{
    NullSink sink;
    if (!sink.start())
        GTEST_SKIP() << "PulseAudio cannot start here";
    if (QStandardPaths::findExecutable("speech-dispatcher").isEmpty()
        || QStandardPaths::findExecutable("spd-say").isEmpty())
        GTEST_SKIP() << "speech-dispatcher is not installed";
    SpeechRuntime runtime;
    if (GetParam().startedBefore) {
        // -d makes the server go to the background, so execute returns; -S puts its socket in the
        // test's folder, where servers() finds it.
        ASSERT_EQ(QProcess::execute("speech-dispatcher",
                                    {"-d", "-c", "unix_socket", "-S", runtime.socket(), "-t", "0"}),
                  0);
        // The server counts as ready once its socket exists and exactly one server serves the
        // folder.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(runtime.socket()) && runtime.servers().size() == 1, 10000);
    }

    auto voice = std::make_unique<QtMachineVoice>(QStringList{"speechd"});
    QSignalSpy ready(voice.get(), &QtMachineVoice::ready);
    QSignalSpy finished(voice.get(), &QtMachineVoice::speakingFinished);
    voice->prepare();
    voice->speak("successfully");
    QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 20000);
    ASSERT_EQ(ready.at(0).at(0).toString(), "speechd");
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    // The server's pid is taken now so its survival can be checked after the voice is gone.
    const QList<qint64> servers = runtime.servers();
    ASSERT_EQ(servers.size(), 1);

    // Another client of the same server starts a sentence of several seconds
    // and waits for its end; the voice is speaking too when it ends.
    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedChannels);
    // spd-say -w waits for its sentence to be spoken, so the process stays running until then.
    // Exit code 0 with a normal exit means it heard the end.
    other.start("spd-say", {"-w", "the quick brown fox jumps over the lazy dog, and then it jumps back again "
                                  "over the very same dog"});
    ASSERT_TRUE(other.waitForStarted(5000));
    voice->speak("abate");
    // After 800 ms both clients are speaking when shutdown comes, and shutdown plus reset must
    // still take under a second.
    QTest::qWait(800);

    QElapsedTimer clock;
    clock.start();
    voice->shutdown();
    voice.reset();
    EXPECT_LT(clock.elapsed(), 1000);

    // Mid-sentence: the other client goes on to the end of it.
    EXPECT_EQ(other.state(), QProcess::Running);
    EXPECT_TRUE(alive(servers.first()));
    // The sentence is long, so the other client gets up to 30 s to finish after the voice has
    // gone.
    ASSERT_TRUE(other.waitForFinished(30000)) << "the other client never heard the end of its sentence";
    EXPECT_EQ(other.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(other.exitCode(), 0);
    // Checked again after the other client ends: the server outlives the voice whether it was
    // started before the voice or by it.
    EXPECT_TRUE(alive(servers.first()));
}

INSTANTIATE_TEST_SUITE_P(Real, SharedSpeechServer,
                         ::testing::Values(ServerCase{"StartedBeforeTheProgram", true},
                                           ServerCase{"StartedByTheProgram", false}),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(RealSpeech, ACloseDuringTheRecordedVoiceTestEndsTheSoundAndClosesAtOnce)
{
    NullSink sink;
    if (!sink.start())
        GTEST_SKIP() << "PulseAudio cannot start here";
    test::TempDir dir;
    // Setup points recordings at Voice, message 543 is the done text, and the word list maps
    // successfully to a file under the s subfolder.
    dir.write("Setup.ini", "[TTS]\r\nTTS_B_Path=Voice\r\n");
    dir.write("Lang/CHS.ini", "[Message]\r\n543=Test done\r\n");
    dir.write("Voice/wordlist999.txt", "successfully=successfully.wav\r\n");
    // An 8 s recording of exact length is needed to tell a cut from a full play, so the test skips
    // without sox.
    if (!makeWave(dir.file("Voice/s/successfully.wav"), 8, true))
        GTEST_SKIP() << "sox is missing";
    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    AppContext ctx(dir.path());
    auto voice = std::make_shared<test::FakeVoice>();
    SpeechService speech(ctx, voice, std::make_shared<QtSoundPlayer>());
    VoiceTab tab(ctx, *asker);
    tab.setSpeechService(&speech);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));

    // The window manager asks the window to close 1.5 s into the 8 s
    // recording; the request comes through the window's platform window.
    std::thread closer([&tab] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        QMetaObject::invokeMethod(&tab, [&tab] { tab.windowHandle()->close(); }, Qt::QueuedConnection);
    });
    QElapsedTimer clock;
    clock.start();
    // The click plays the recording and returns when playback ends, so the time taken shows
    // whether the close at 1.5 s cut the 8 s file.
    tab.findChild<QPushButton *>("btn_TTS_1Test")->click();
    const qint64 ms = clock.elapsed();
    closer.join();

    // With the close at 1500 ms, at least 1400 ms shows the file was playing, and under 2500 ms
    // shows it stopped soon after the close.
    EXPECT_GE(ms, 1400) << "the recording did not play";
    EXPECT_LT(ms, 2500) << "the close waited for the recording";
    // A cut playback brings neither the done message nor the machine voice as a fallback.
    EXPECT_TRUE(asker->informations.isEmpty());
    EXPECT_TRUE(voice->spoken.isEmpty());
    // After the cut, the close itself is expected to hide the window within a second.
    QTRY_VERIFY_WITH_TIMEOUT(!tab.isVisible(), 1000);
}
