// The lookup as the user meets it: Enter in the main window's input box until
// the result page is shown and the word recorded, the first time in a fresh
// process, then for other words of the same kind (warm: each word new to the
// program), then for those words again (repeated: the kept page is shown),
// with the process tree's memory after the lookups. The local result page in the light view (today) beside the same
// program showing it in the web engine, in one run: each side runs in fresh
// processes, taking turns.
//
//   LookupUiBench [runs]          (default 5; runs with QT_QPA_PLATFORM=offscreen
//                                  unless a platform is set)
//   LookupUiBench --once light|engine   one process, prints one line
#include "core/base/AppContext.h"
#include "ui/platform/DesktopShell.h"
#include "ui/platform/Platform.h"
#include "app/Application.h"
#include "ui/platform/LocalPageBrowser.h"
#include "ui/lookup/LookupPage.h"
#include "ui/lookup/SearchPanel.h"
#include "ui/platform/WebEngineBrowser.h"
#include "ui/platform/WebEngineSetup.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#ifndef TARVEL_DIST_DIR
#error "TARVEL_DIST_DIR names the default installation"
#endif

using namespace tarvel;
using tarvel::bench::copyTree;
using tarvel::bench::median;

namespace {

// Resident memory of a process and all its descendants, in MB.
double treeRssMb(qint64 pid)
{
    double kb = 0;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                kb += line.mid(6).trimmed().split(' ').value(0).toDouble();
        }
    }
    QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + QStringLiteral("/children")));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : children.readAll().split(' ')) {
            if (!child.trimmed().isEmpty())
                kb += treeRssMb(child.trimmed().toLongLong()) * 1024.0;
        }
    }
    return kb / 1024.0;
}

double lookupMs(MainWindow &win, const QString &word)
{
    auto *input = win.findChild<QLineEdit *>(QStringLiteral("Input"));
    SearchPanel *panel = win.findChild<LookupPage *>(QStringLiteral("TabSheet3"))->searchPanel();
    WebBrowser *shown = panel->existingBrowser(1);
    QElapsedTimer t;
    t.start();
    input->setText(word);
    QTest::keyClick(input, Qt::Key_Return);
    if (qEnvironmentVariableIsSet("LOOKUP_BENCH_SPLIT"))
        std::fprintf(stderr, "enter handled %.2f ms\n", double(t.nsecsElapsed()) / 1e6);
    // The browser exists once a page was sent to it.
    shown = panel->existingBrowser(1);
    if (shown) {
        QSignalSpy done(shown, &WebBrowser::documentComplete);
        if (done.isEmpty())
            done.wait(10000);
    }
    // The page painted.
    QCoreApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e6;
}

// The first lookup on its own, for a profiler to single out
// (valgrind --tool=callgrind --toggle-collect='*firstLookupMs*').
[[gnu::noinline]] double firstLookupMs(MainWindow &win, const QString &word)
{
    return lookupMs(win, word);
}

int once(const QString &mode)
{
    QTemporaryDir dir;
    copyTree(QStringLiteral(TARVEL_DIST_DIR), dir.path());
    AppContext ctx(dir.path());
    Platform platform = Platform::system();
    if (mode == QLatin1String("engine"))
        platform.browsers = [](BrowserKind kind, QWidget *parent) -> WebBrowser * { return new WebEngineBrowser(kind, parent); };
    Application app(ctx, std::move(platform));
    app.start(nullptr);
    MainWindow &win = app.window();
    win.show();
    // The program is up: its start-up work done.
    QTest::qWait(1500);

    // Words of one shape: each in the GRE book and in the details dictionary,
    // so every page has the details block and one book's block.
    const QStringList words = {
        QStringLiteral("abate"),       QStringLiteral("abhor"),      QStringLiteral("advocate"),
        QStringLiteral("alleviate"),   QStringLiteral("ambiguous"),  QStringLiteral("appease"),
        QStringLiteral("arbitrary"),   QStringLiteral("ardent"),     QStringLiteral("articulate"),
        QStringLiteral("audacious"),   QStringLiteral("banal"),      QStringLiteral("benevolent"),
        QStringLiteral("candid"),      QStringLiteral("censure"),    QStringLiteral("coherent"),
        QStringLiteral("complacent"),  QStringLiteral("comprehensive"), QStringLiteral("concede"),
        QStringLiteral("consensus"),   QStringLiteral("conspicuous"), QStringLiteral("contempt")};
    const double first = firstLookupMs(win, words.first());
    // TARVEL_BENCH_PAGE=FOLDER keeps a copy of the first result page there.
    if (const QString keep = qEnvironmentVariable("TARVEL_BENCH_PAGE"); !keep.isEmpty())
        copyTree(dir.filePath(QStringLiteral("Search")), keep);
    // Warm: each word looked up for the first time in the running program.
    std::vector<double> warm;
    for (const QString &word : words.mid(1))
        warm.push_back(lookupMs(win, word));
    // Repeated: the same words again (the program shows the page it kept).
    std::vector<double> repeat;
    for (const QString &word : words.mid(1))
        repeat.push_back(lookupMs(win, word));
    const QString recorded = QString::fromLatin1(QFile(dir.filePath(QStringLiteral("Data/MyDic.KM"))).size() > 0 ? "yes" : "no");
    std::printf("%s first_ms=%.2f warm_ms=%.3f repeat_ms=%.3f tree_rss_mb=%.1f recorded=%s\n", qPrintable(mode), first,
                median(warm), median(repeat), treeRssMb(QCoreApplication::applicationPid()), qPrintable(recorded));
    return 0;
}


} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && QByteArray(argv[1]) == "--once") {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        webengine::prepare();
        QApplication app(argc, argv);
        return once(QString::fromLatin1(argv[2]));
    }
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    bench::Results results = bench::runTurns({QStringLiteral("light"), QStringLiteral("engine")}, runs);
    std::printf("\nmedians of %d runs (light view | web engine for the local page)\n", runs);
    for (const char *key : {"first_ms", "warm_ms", "repeat_ms", "tree_rss_mb"}) {
        const double l = median(results[QStringLiteral("light")][QString::fromLatin1(key)]);
        const double e = median(results[QStringLiteral("engine")][QString::fromLatin1(key)]);
        std::printf("%-12s %9.2f | %9.2f\n", key, l, e);
    }
    const auto ratio = [&](const QString &mode, const char *key) {
        return median(results[mode][QStringLiteral("first_ms")]) / median(results[mode][QString::fromLatin1(key)]);
    };
    for (const char *key : {"warm", "repeat"}) {
        const QByteArray field = QByteArray(key) + "_ms";
        std::printf("first/%-6s %9.1fx | %9.1fx\n", key, ratio(QStringLiteral("light"), field.constData()),
                    ratio(QStringLiteral("engine"), field.constData()));
    }
    return 0;
}
