// Load and save of a large word book beside reading and decoding the same file
// raw. Run: build/bench/BookBench [--benchmark_filter=...]
// TARVEL_BENCH_BOOK=/path/to/BIG.KM measures a real book as well.
#include "core/app/CodePage.h"
#include "core/app/TextFile.h"
#include "core/words/WordTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace tarvel;

namespace {

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

// A generated book of rows lines, code page 936, CR LF.
QString generatedBook(int rows)
{
    const QString path = tempDir().filePath(QStringLiteral("book%1.km").arg(rows));
    if (QFile::exists(path))
        return path;
    QByteArray bytes;
    for (int i = 0; i < rows; ++i) {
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
    if (state.range(0) == 0) {
        const QByteArray env = qgetenv("TARVEL_BENCH_BOOK");
        return env.isEmpty() ? QString() : QString::fromLocal8Bit(env);
    }
    return generatedBook(static_cast<int>(state.range(0)));
}

void reportPeak(benchmark::State &state)
{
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
    const QString text = cp936::decode(in.readAll());
    const QString out = tempDir().filePath(QStringLiteral("raw-out.km"));
    for (auto _ : state) {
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
    WordTable table;
    qint16 type = WordTable::kTabText;
    table.readBook(path, type);
    const QString out = tempDir().filePath(QStringLiteral("book-out.km"));
    for (auto _ : state)
        table.writeBook(out, WordTable::kTabText);
    reportPeak(state);
}

} // namespace

// 100k generated rows; 0 = the book named by TARVEL_BENCH_BOOK.
BENCHMARK(BM_RawReadDecode)->Arg(100000)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBook)->Arg(100000)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawEncodeWrite)->Arg(100000)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBook)->Arg(100000)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
