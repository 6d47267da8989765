// The machine voice's set-up: CPU time spent until it is ready (in this
// process and in the speech-dispatcher server with its output modules), and
// the time from asking for a word until it is being spoken once the voice is
// ready. The program's voice (speech-dispatcher's client library) beside Qt
// TextToSpeech's speech-dispatcher plugin choosing an English voice, in one
// run; each side in fresh processes with a server of its own, taking turns.
// Sound goes to a PulseAudio null sink the benchmark starts.
//
//   SpeechBench [runs]                 (default 5)
//   SpeechBench --once voice|qtplugin  one process, prints one line
#include "ui/platform/QtMachineVoice.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextToSpeech>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace tarvel;
using tarvel::bench::median;

namespace {

double selfCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// CPU seconds of a process (with its ended children) and its live children.
double treeCpuSeconds(qint64 pid)
{
    double ticks = 0;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray s = stat.readAll();
        const QList<QByteArray> f = s.mid(s.lastIndexOf(')') + 2).split(' ');
        // Fields 14 to 17 of the whole line: utime stime cutime cstime.
        for (int i = 11; i <= 14 && i < f.size(); ++i)
            ticks += f.at(i).toDouble();
    }
    double seconds = ticks / double(sysconf(_SC_CLK_TCK));
    QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + QStringLiteral("/children")));
        if (children.open(QIODevice::ReadOnly)) {
            for (const QByteArray &child : children.readAll().split(' '))
                if (!child.trimmed().isEmpty())
                    seconds += treeCpuSeconds(child.trimmed().toLongLong());
        }
    }
    return seconds;
}

// The speech-dispatcher server serving folder.
qint64 serverOf(const QString &folder)
{
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmdline.open(QIODevice::ReadOnly)) {
            const QByteArray c = cmdline.readAll();
            if (c.startsWith("/usr/bin/speech-dispatcher") && c.contains(QFile::encodeName(folder)))
                return pid;
        }
    }
    return 0;
}

// Qt TextToSpeech's speech-dispatcher plugin, set up as the program used to:
// an English locale, preferably American, and the "English (America)" voice.
class QtPluginVoice : public QObject {
public:
    QTextToSpeech *tts = nullptr;
    void open()
    {
        tts = new QTextToSpeech(QStringLiteral("speechd"), this);
        QLocale english;
        for (const QLocale &l : tts->availableLocales()) {
            if (l.language() == QLocale::English && l.territory() == QLocale::UnitedStates)
                english = l;
        }
        tts->setLocale(english);
        for (const QVoice &v : tts->availableVoices()) {
            if (v.name().startsWith(QLatin1String("English (America)"))) {
                tts->setVoice(v);
                break;
            }
        }
    }
};

int once(const QString &mode)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + QFile::encodeName(runtime.filePath(QStringLiteral("speech-dispatcher/speechd.sock"))));
    const double cpu0 = selfCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    double readyMs = 0;
    double spokenMs = -1;
    double ourCpu = 0;
    double serverCpu = 0;
    if (mode == QLatin1String("voice")) {
        QtMachineVoice voice({QStringLiteral("speechd")});
        QSignalSpy ready(&voice, &QtMachineVoice::ready);
        QSignalSpy started(&voice, &QtMachineVoice::speakingStarted);
        voice.prepare();
        if (!ready.wait(30000) || ready.first().first().toString() != QLatin1String("speechd")) {
            std::printf("%s failed\n", qPrintable(mode));
            return 1;
        }
        readyMs = double(clock.nsecsElapsed()) / 1e6;
        // Let the server finish what the set-up made it do.
        QTest::qWait(1000);
        ourCpu = selfCpuSeconds() - cpu0;
        serverCpu = treeCpuSeconds(serverOf(runtime.path()));
        if (qEnvironmentVariableIsSet("SPEECH_BENCH_DEBUG"))
            std::fprintf(stderr, "server %lld\n", serverOf(runtime.path()));
        clock.restart();
        voice.speak(QStringLiteral("successfully"));
        if (started.wait(10000))
            spokenMs = double(clock.nsecsElapsed()) / 1e6;
        voice.shutdown();
    } else {
        // On a thread of its own, as the program did.
        QThread thread;
        thread.start();
        QtPluginVoice qt;
        qt.moveToThread(&thread);
        QMetaObject::invokeMethod(&qt, [&qt] { qt.open(); }, Qt::BlockingQueuedConnection);
        readyMs = double(clock.nsecsElapsed()) / 1e6;
        QTest::qWait(1000);
        ourCpu = selfCpuSeconds() - cpu0;
        serverCpu = treeCpuSeconds(serverOf(runtime.path()));
        QSignalSpy state(qt.tts, &QTextToSpeech::stateChanged);
        clock.restart();
        QMetaObject::invokeMethod(&qt, [&qt] { qt.tts->say(QStringLiteral("successfully")); });
        while (clock.elapsed() < 10000 && spokenMs < 0) {
            if (state.wait(100)) {
                for (const auto &args : std::as_const(state))
                    if (args.first().value<QTextToSpeech::State>() == QTextToSpeech::Speaking && spokenMs < 0)
                        spokenMs = double(clock.nsecsElapsed()) / 1e6;
            }
        }
        QMetaObject::invokeMethod(&qt, [&qt] { delete qt.tts; qt.tts = nullptr; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
    if (const qint64 server = serverOf(runtime.path()))
        ::kill(static_cast<pid_t>(server), SIGTERM);
    std::printf("%s setup_cpu_s=%.3f our_cpu_s=%.3f server_cpu_s=%.3f ready_ms=%.1f spoken_after_ms=%.1f\n",
                qPrintable(mode), ourCpu + serverCpu, ourCpu, serverCpu, readyMs, spokenMs);
    return 0;
}

// A PulseAudio server with a null sink for the children's sound.
bool startNullSink(QProcess &server, const QTemporaryDir &dir)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
        return false;
    const QString runtime = dir.filePath(QStringLiteral("rt"));
    QDir().mkpath(runtime + QStringLiteral("/pulse"));
    QDir().mkpath(dir.filePath(QStringLiteral("home")));
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString socket = runtime + QStringLiteral("/pulse/native");
    QFile config(dir.filePath(QStringLiteral("null.pa")));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    config.write("load-module module-native-protocol-unix auth-anonymous=1 socket=" + socket.toUtf8()
                 + "\nload-module module-null-sink sink_name=nullsink\nset-default-sink nullsink\n");
    config.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    server.setProcessEnvironment(env);
    server.start(QStringLiteral("pulseaudio"), {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                                                QStringLiteral("-F"), config.fileName(),
                                                QStringLiteral("--exit-idle-time=-1")});
    for (int i = 0; i < 100 && !QFile::exists(socket); ++i)
        QThread::msleep(50);
    if (!QFile::exists(socket))
        return false;
    qputenv("PULSE_SERVER", "unix:" + socket.toUtf8());
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--once")
        return once(QString::fromLatin1(argv[2]));
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir sinkDir;
    QProcess sink;
    if (!startNullSink(sink, sinkDir))
        std::fputs("no PulseAudio null sink: the servers may hang when they speak\n", stderr);
    const QStringList modes = {QStringLiteral("voice"), QStringLiteral("qtplugin")};
    bench::Results results = bench::runTurns(modes, runs);
    sink.terminate();
    sink.waitForFinished(5000);
    std::printf("\nmedians of %d runs (client library | Qt plugin)\n", runs);
    for (const char *key : {"setup_cpu_s", "our_cpu_s", "server_cpu_s", "ready_ms", "spoken_after_ms"}) {
        std::printf("%-16s %9.3f | %9.3f\n", key, median(results[modes[0]][QString::fromLatin1(key)]),
                    median(results[modes[1]][QString::fromLatin1(key)]));
    }
    return 0;
}
