// Lookups across five dictionaries: the plain full scan against the per-file
// index, first (index built) and repeated, beside one plain read of the files.
// Uses ../shared/data (BIG.KM, GRE.KM, CET4.KM, CET6.KM) when present and a
// generated dictionary; set TARVEL_BENCH_DATA to another folder.
// Run each benchmark alone (--benchmark_filter) to read its own peak memory.
#include "BenchData.h"
#include "core/base/TextFile.h"
#include "core/lookup/DicIndex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

using namespace tarvel;

namespace {

struct Files {
    QTemporaryDir tmp;
    QStringList paths;

    // Real dictionaries are added only where they exist, and a generated 20,000-row book is always
    // appended, so the list is never empty and word19999 is always found in that book.
    Files()
    {
        const QString data = bench::dataFolder();
        for (const char *name : {"BIG.KM", "GRE.KM", "CET4.KM", "CET6.KM"}) {
            const QString p = data + QLatin1Char('/') + QString::fromLatin1(name);
            if (QFile::exists(p))
                paths << p;
        }
        QByteArray gen;
        for (int i = 0; i < 20000; ++i)
            gen += "word" + QByteArray::number(i) + "\t/w/\tdef " + QByteArray::number(i) + "\t1\r\n";
        const QString own = tmp.filePath(QStringLiteral("GEN.KM"));
        QFile f(own);
        if (f.open(QIODevice::WriteOnly))
            f.write(gen);
        paths << own;
    }
};

Files &files()
{
    static Files f;
    return f;
}

void peak(benchmark::State &state)
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // ru_maxrss is reported in kilobytes on Linux and covers the whole process, so the benchmarks
    // run before this one in the same run count toward it.
    state.counters["peak_rss_MB"] = double(u.ru_maxrss) / 1024.0;
    state.counters["files"] = double(files().paths.size());
}

// The lookups cycle through these four words, so hits and the miss no-such-word are measured
// alike; abate and zymurgy do not occur in the generated book.
const QString kWords[] = {QStringLiteral("abate"), QStringLiteral("zymurgy"), QStringLiteral("word19999"),
                          QStringLiteral("no-such-word")};

void PlainReadBytes(benchmark::State &state)
{
    for (auto _ : state) {
        for (const QString &p : files().paths)
            benchmark::DoNotOptimize(readFileBytes(p));
    }
    peak(state);
}
BENCHMARK(PlainReadBytes)->Unit(benchmark::kMillisecond);

void PlainReadLines(benchmark::State &state)
{
    for (auto _ : state) {
        for (const QString &p : files().paths)
            benchmark::DoNotOptimize(TextFile::read(p));
    }
    peak(state);
}
BENCHMARK(PlainReadLines)->Unit(benchmark::kMillisecond);

void NaiveScanLookup(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        const QString &w = kWords[i++ % 4];
        for (const QString &p : files().paths)
            benchmark::DoNotOptimize(lookup::scanDicFile(p, w));
    }
    peak(state);
}
BENCHMARK(NaiveScanLookup)->Unit(benchmark::kMillisecond);

void IndexFirstLookup(benchmark::State &state)
{
    for (auto _ : state) {
        // A new cache each iteration, so every pass builds each file's index before its first
        // find.
        lookup::DicIndexCache cache;
        for (const QString &p : files().paths)
            benchmark::DoNotOptimize(cache.get(p).find(kWords[0]));
    }
    peak(state);
}
BENCHMARK(IndexFirstLookup)->Unit(benchmark::kMillisecond);

void IndexRepeatedLookup(benchmark::State &state)
{
    // The indexes are built once before timing, so the iterations measure only lookups in indexes
    // that already exist.
    lookup::DicIndexCache cache;
    for (const QString &p : files().paths)
        cache.get(p).find(kWords[0]);
    int i = 0;
    for (auto _ : state) {
        const QString &w = kWords[i++ % 4];
        for (const QString &p : files().paths)
            benchmark::DoNotOptimize(cache.get(p).find(w));
    }
    peak(state);
}
BENCHMARK(IndexRepeatedLookup)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
