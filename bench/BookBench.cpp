// Load and save of a large word book beside reading and decoding the same file
// raw. Run: build/bench/BookBench [--benchmark_filter=...]
// TARVEL_BENCH_BOOK=/path/to/BIG.KM measures a real book as well.
#include "core/base/CodePage.h"
#include "core/base/TextFile.h"
#include "core/words/DicCatalogue.h"
#include "core/words/WordTable.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarvel;

namespace {

// One temporary folder shared by every benchmark in the process, created on first use and removed
// when the program exits; the generated books and the outputs of both write benchmarks live in it.
QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

// A generated book of rows lines, code page 936, CR LF.
QString generatedBook(int rows)
{
    // The file is named by its row count, so each size is generated once and later calls with the
    // same count return the file already written.
    const QString path = tempDir().filePath(QStringLiteral("book%1.km").arg(rows));
    if (QFile::exists(path))
        return path;
    QByteArray bytes;
    for (int i = 0; i < rows; ++i) {
        // Each row has four tab-separated fields ending in CR LF: a unique headword, a fixed
        // pronunciation, a definition ending in i % 97, and a level i % 10; row 12, for example,
        // gets suffix 12 and level 2.
        bytes += "word" + QByteArray::number(i) + "\t/w\xC9\x99:d/\tn. \xB5\xA5\xB4\xCA\xA3\xAC\xD2\xE2\xCB\xBC"
                 + QByteArray::number(i % 97) + "\t" + QByteArray::number(i % 10) + "\r\n";
    }
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

QString benchBook(const benchmark::State &state)
{
    // Argument 0 picks the real book named by the environment variable, and an empty string makes
    // every caller skip with an error; any other argument is the row count of a generated book.
    if (state.range(0) == 0) {
        const QByteArray env = qgetenv("TARVEL_BENCH_BOOK");
        return env.isEmpty() ? QString() : QString::fromLocal8Bit(env);
    }
    return generatedBook(static_cast<int>(state.range(0)));
}

void reportPeak(benchmark::State &state)
{
    // On Linux ru_maxrss is the peak resident size in kilobytes, so dividing by 1024 gives
    // megabytes; it is the peak of the whole process, so earlier benchmarks in the same run raise
    // it too.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_RawReadDecode(benchmark::State &state)
{
    const QString path = benchBook(state);
    if (path.isEmpty()) {
        state.SkipWithError("TARVEL_BENCH_BOOK not set");
        return;
    }
    // Each iteration only opens, reads and decodes the whole file, which is the floor BM_ReadBook
    // is compared with.
    for (auto _ : state) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open");
        const QString text = cp936::decode(f.readAll());
        benchmark::DoNotOptimize(text.size());
    }
    reportPeak(state);
}

void BM_ReadBook(benchmark::State &state)
{
    const QString path = benchBook(state);
    if (path.isEmpty()) {
        state.SkipWithError("TARVEL_BENCH_BOOK not set");
        return;
    }
    for (auto _ : state) {
        // A fresh table each iteration, so every pass parses the whole book into empty storage.
        WordTable table;
        qint16 type = WordTable::kTabText;
        table.readBook(path, type);
        benchmark::DoNotOptimize(table.maxRow());
    }
    reportPeak(state);
}

void BM_RawEncodeWrite(benchmark::State &state)
{
    const QString path = benchBook(state);
    if (path.isEmpty()) {
        state.SkipWithError("TARVEL_BENCH_BOOK not set");
        return;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        state.SkipWithError("cannot open");
    // The text is decoded once before the loop, so the iterations time only encoding and writing.
    const QString text = cp936::decode(in.readAll());
    const QString out = tempDir().filePath(QStringLiteral("raw-out.km"));
    for (auto _ : state) {
        // WriteOnly truncates the file, so each iteration writes the whole book again instead of
        // growing the file.
        QFile f(out);
        if (!f.open(QIODevice::WriteOnly))
            state.SkipWithError("cannot write");
        f.write(cp936::encode(text));
    }
    reportPeak(state);
}

void BM_WriteBook(benchmark::State &state)
{
    const QString path = benchBook(state);
    if (path.isEmpty()) {
        state.SkipWithError("TARVEL_BENCH_BOOK not set");
        return;
    }
    // The table is read once outside the timed loop, so only writeBook is measured, always to the
    // same output path.
    WordTable table;
    qint16 type = WordTable::kTabText;
    table.readBook(path, type);
    const QString out = tempDir().filePath(QStringLiteral("book-out.km"));
    for (auto _ : state)
        table.writeBook(out, WordTable::kTabText);
    reportPeak(state);
}

// A finished child process: its wall time and peak resident memory.
struct ChildRun {
    // The launcher sends this struct back as raw bytes over a pipe, so it must stay trivially
    // copyable; a default ChildRun, with ok false, stands for any failure.
    double seconds = 0;
    double peakMB = 0;
    bool ok = false;
};

// Child processes are started by a launcher forked while this process is
// still small: Linux counts the memory of the process a child was forked from
// into the child's peak, so spawning from here would report our own peak.
struct Launcher {
    // Write end of the pipe that carries argument lists to the launcher, and read end of the pipe
    // that carries ChildRun results back; both stay -1 unless startLauncher sets them, and
    // runChild treats -1 as failure.
    int toLauncher = -1;
    int fromLauncher = -1;
};

Launcher &launcher()
{
    static Launcher l;
    return l;
}

// Loops because read may return fewer bytes than asked; end of file (0) or an error (-1) returns
// false, so a closed pipe ends the caller.
bool readAll(int fd, void *data, size_t size)
{
    auto *p = static_cast<char *>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool writeAll(int fd, const void *data, size_t size)
{
    const auto *p = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Each request is a 32-bit argument count, then for each argument a 32-bit length and its bytes,
// and the reply is one ChildRun. Requests are served strictly one at a time, so replies match
// requests in order. The process exits once the other end closes or a reply cannot be written.
[[noreturn]] void launcherLoop(int in, int out)
{
    for (;;) {
        std::uint32_t count = 0;
        if (!readAll(in, &count, sizeof count))
            _exit(0);
        std::vector<std::string> args(count);
        for (std::string &a : args) {
            std::uint32_t size = 0;
            if (!readAll(in, &size, sizeof size))
                _exit(0);
            a.resize(size);
            if (!readAll(in, a.data(), size))
                _exit(0);
        }
        // argv points into the strings of args, which live until the next request, and ends with
        // the null pointer that execvp requires.
        std::vector<char *> argv;
        for (std::string &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ChildRun run;
        // The clock starts before fork, so the time reported includes forking and exec as well as
        // the child's own run.
        const auto t0 = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            // Only standard output is discarded and standard error still reaches the terminal; if
            // exec fails, status 127 makes ok false.
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        // wait4 fills usage for that child alone, so ru_maxrss is the child's own peak in
        // kilobytes and does not include the launcher's.
        if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
            run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        if (!writeAll(out, &run, sizeof run))
            _exit(0);
    }
}

void startLauncher()
{
    int down[2];
    int up[2];
    if (pipe(down) != 0 || pipe(up) != 0)
        return;
    const pid_t pid = fork();
    // The child never returns from launcherLoop. Each side closes the pipe ends it does not use,
    // so that when the parent closes its write end the launcher reads end of file.
    if (pid == 0) {
        close(down[1]);
        close(up[0]);
        launcherLoop(down[0], up[1]);
    }
    close(down[0]);
    close(up[1]);
    launcher().toLauncher = down[1];
    launcher().fromLauncher = up[0];
}

// Runs args (looked up in PATH) with its output thrown away.
ChildRun runChild(const std::vector<std::string> &args)
{
    // A failure while sending the request or reading the reply returns a default ChildRun with ok
    // false, which the caller reports as a failed child.
    ChildRun run;
    const int to = launcher().toLauncher;
    const auto count = static_cast<std::uint32_t>(args.size());
    bool ok = to >= 0 && writeAll(to, &count, sizeof count);
    for (const std::string &a : args) {
        const auto size = static_cast<std::uint32_t>(a.size());
        ok = ok && writeAll(to, &size, sizeof size) && writeAll(to, a.data(), a.size());
    }
    if (!ok || !readAll(launcher().fromLauncher, &run, sizeof run))
        return {};
    return run;
}

// Works on a sorted copy; with an even count it takes the upper middle value, e.g. the third of
// four. An empty list gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// What a process does to open a book: read it, learn its levels and usable
// rows (the level lists and range controls are filled from these) and show
// its first row.
int loadBookProcess(const char *path)
{
    WordTable table;
    qint16 type = WordTable::kTabText;
    table.readBook(QString::fromLocal8Bit(path), type);
    const catalogue::BookInformation info = catalogue::bookInformation(table);
    // Summing the sizes of the first row's four cells keeps the work of showing a row in the
    // measured load, and the result feeds the exit status the launcher checks.
    qsizetype shown = 0;
    for (int col = 1; col <= 4; ++col)
        shown += table.text(1, col).size();
    return table.maxRow() > 0 && shown > 0 && info.levels.size() >= 0 ? 0 : 1;
}

// A whole process that loads the book beside iconv converting the same file
// to UTF-16 in its own process, alternating, in the same run; memory beside
// the file's size and a process that only starts (the Qt baseline).
void BM_LoadProcessBesideIconv(benchmark::State &state)
{
    const QString path = benchBook(state);
    if (path.isEmpty()) {
        state.SkipWithError("TARVEL_BENCH_BOOK not set");
        return;
    }
    // The benchmark runs its own executable again, found through /proc/self/exe, with --load-book
    // or --baseline; main handles these flags before anything else, so the child only loads the
    // book or only starts.
    const std::string self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toStdString();
    const std::string file = path.toStdString();
    std::vector<double> load, iconv, loadPeak, iconvPeak, basePeak;
    for (auto _ : state) {
        // Three children per iteration, run one after another through the launcher. Alternating
        // them within the same run exposes the load and iconv to the same disk cache and machine
        // load.
        const ChildRun l = runChild({self, "--load-book", file});
        const ChildRun i = runChild({"iconv", "-f", "CP936", "-t", "UTF-16LE", file});
        const ChildRun b = runChild({self, "--baseline"});
        if (!l.ok || !i.ok || !b.ok) {
            state.SkipWithError("a child process failed");
            return;
        }
        load.push_back(l.seconds);
        iconv.push_back(i.seconds);
        loadPeak.push_back(l.peakMB);
        iconvPeak.push_back(i.peakMB);
        basePeak.push_back(b.peakMB);
    }
    // over_base_per_file is the load's peak above a bare process per megabyte of file; e.g. a 100
    // MB book peaking at 450 MB against a 50 MB baseline gives 4.
    const double fileMB = static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.counters["load_ms"] = median(load) * 1e3;
    state.counters["iconv_ms"] = median(iconv) * 1e3;
    state.counters["load_per_iconv"] = median(load) / median(iconv);
    state.counters["file_MB"] = fileMB;
    state.counters["load_peak_MB"] = median(loadPeak);
    state.counters["iconv_peak_MB"] = median(iconvPeak);
    state.counters["base_peak_MB"] = median(basePeak);
    state.counters["over_base_per_file"] = (median(loadPeak) - median(basePeak)) / fileMB;
}

} // namespace

// 100k generated rows; 0 = the book named by TARVEL_BENCH_BOOK.
BENCHMARK(BM_RawReadDecode)->Arg(100000)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBook)->Arg(100000)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawEncodeWrite)->Arg(100000)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBook)->Arg(100000)->Arg(0)->Unit(benchmark::kMillisecond);
// Only five iterations, since each starts three processes. Real time is used because the work runs
// in other processes, whose processor time this process does not see.
BENCHMARK(BM_LoadProcessBesideIconv)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // The child modes are checked first, so a child never forks a launcher or starts the benchmark
    // library.
    if (argc == 3 && std::strcmp(argv[1], "--load-book") == 0)
        return loadBookProcess(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "--baseline") == 0) {
        const QString touched = QString::number(argc);
        return touched.isEmpty() ? 1 : 0;
    }
    // The launcher is forked before the benchmark library starts or any book is read here, while
    // this process is still small.
    startLauncher();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
