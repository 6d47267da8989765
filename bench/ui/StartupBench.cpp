// Start-up to the titled main window: from starting the program until a
// top-level window with its title is mapped, beside GoldenDict (when
// installed) and a minimal Qt Widgets window, in one run, taking turns. Uses
// the X display in DISPLAY (no window manager: a window manager delays every
// program alike); start one with `Xvfb :95 & DISPLAY=:95 StartupBench`.
//
//   StartupBench [runs]     (default 7; TARVEL_BENCH_BEFORE=PATH adds another build,
//                            TARVEL_BENCH_BOOK=FILE starts on that book)
// The program runs in a fresh copy of the default installation.
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef TARVEL_DIST_DIR
#error "TARVEL_DIST_DIR names the default installation"
#endif

using tarvel::bench::copyTree;
using tarvel::bench::median;

namespace {

struct Contestant {
    QString name;
    QString program;
    QStringList args;
    QByteArray titlePrefix;
    QString workDir;
};

QByteArray windowTitle(Display *dpy, Window w)
{
    const Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char *data = nullptr;
    QByteArray title;
    if (XGetWindowProperty(dpy, w, netName, 0, 1024, False, utf8, &type, &format, &n, &after, &data) == Success
        && data) {
        title = QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(n));
        XFree(data);
    }
    if (title.isEmpty()) {
        char *name = nullptr;
        if (XFetchName(dpy, w, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

// Starts c and returns the ms until its titled window is mapped (-1: none
// within the time limit); the program is ended afterwards.
double startOnce(Display *dpy, const Contestant &c)
{
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, True);
    QElapsedTimer clock;
    clock.start();
    const pid_t pid = fork();
    if (pid == 0) {
        if (!c.workDir.isEmpty() && chdir(QFile::encodeName(c.workDir).constData()) != 0)
            _exit(127);
        setpgid(0, 0);
        // Servers the program starts keep its output open: none of ours.
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<QByteArray> store;
        store.push_back(QFile::encodeName(c.program));
        for (const QString &a : c.args)
            store.push_back(a.toLocal8Bit());
        std::vector<char *> argv;
        for (QByteArray &s : store)
            argv.push_back(s.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    double ms = -1;
    std::vector<Window> mapped;
    while (ms < 0 && clock.elapsed() < 30000) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == MapNotify)
                mapped.push_back(e.xmap.window), XSelectInput(dpy, e.xmap.window, PropertyChangeMask);
            if (e.type == MapNotify || e.type == PropertyNotify) {
                for (Window w : mapped) {
                    if (windowTitle(dpy, w).startsWith(c.titlePrefix)) {
                        ms = double(clock.nsecsElapsed()) / 1e6;
                        break;
                    }
                }
            }
            if (ms >= 0)
                break;
        }
        if (ms < 0) {
            pollfd p{ConnectionNumber(dpy), POLLIN, 0};
            poll(&p, 1, 5);
        }
    }
    ::kill(-pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return ms;
        usleep(10000);
    }
    ::kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return ms;
}

// Windows may go before their title is read (a splash screen).
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

// Ends the speech servers the program started for the runtime folder.
void endServers(const QString &runtime)
{
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(QFile::encodeName(runtime)))
            ::kill(entry.toInt(), SIGTERM);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fputs("StartupBench needs an X display (DISPLAY)\n", stderr);
        return 2;
    }
    XSetErrorHandler(ignoreXError);
    QTemporaryDir work;
    QTemporaryDir runtime;
    copyTree(QStringLiteral(TARVEL_DIST_DIR), work.path());
    // TARVEL_BENCH_BOOK=FILE: the plan's book (GRE.KM) is that file, e.g. a 100k-row book.
    if (const QString book = qEnvironmentVariable("TARVEL_BENCH_BOOK"); !book.isEmpty()) {
        const QString gre = work.filePath(QStringLiteral("Data/GRE.KM"));
        QFile::remove(gre);
        QFile::copy(book, gre);
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    unsetenv("QT_QPA_PLATFORM");

    const QString here = QCoreApplication::applicationDirPath();
    std::vector<Contestant> all = {
        {QStringLiteral("tarvel"), here + QStringLiteral("/../../tarvel"), {}, "Tarvel", work.path()},
        {QStringLiteral("minimal-qt"), here + QStringLiteral("/MinimalWindow"), {}, "Minimal Qt window", {}},
    };
    // TARVEL_BENCH_BEFORE=PATH: another build of the program (an earlier one) in the same run.
    if (const QString before = qEnvironmentVariable("TARVEL_BENCH_BEFORE"); !before.isEmpty())
        all.push_back({QStringLiteral("tarvel-before"), before, {}, "Tarvel", work.path()});
    const QString goldendict = QStandardPaths::findExecutable(QStringLiteral("goldendict"));
    if (!goldendict.isEmpty())
        all.push_back({QStringLiteral("goldendict"), goldendict, {}, "GoldenDict", {}});
    else
        std::puts("GoldenDict is not installed: only the minimal Qt window beside the program");

    std::map<QString, std::vector<double>> times;
    for (int r = 0; r < runs; ++r) {
        for (const Contestant &c : all) {
            const double ms = startOnce(dpy, c);
            std::printf("%-12s %8.1f ms\n", qPrintable(c.name), ms);
            std::fflush(stdout);
            if (ms >= 0)
                times[c.name].push_back(ms);
        }
    }
    std::printf("\nmedians of %d runs\n", runs);
    const double own = median(times[QStringLiteral("tarvel")]);
    for (const Contestant &c : all) {
        const double m = median(times[c.name]);
        std::printf("%-12s %8.1f ms   tarvel/%s = %.2f\n", qPrintable(c.name), m, qPrintable(c.name), own / m);
    }
    XCloseDisplay(dpy);
    endServers(runtime.path());
    return 0;
}
