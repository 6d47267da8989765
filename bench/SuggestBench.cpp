// Suggestions while typing: one keystroke's suggestions (a screenful) from the
// sorted headword table against the plain scan of the whole file, on a
// dictionary of 770k headwords. Uses ../shared/data/BIG.KM when present (set
// TARVEL_BENCH_DATA to another folder), else generates one of that size.
// The "ratio" counter of BM_SuggestScan is scan time over indexed time.
#include "BenchData.h"
#include "core/lookup/DicIndex.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tarvel;

namespace {

constexpr int kScreenful = 12;

bench::BigDictionary &dictionary()
{
    static bench::BigDictionary d(3, 12);
    return d;
}

// The prefixes of typing "abandonment", "Inter" and "zy" key by key.
const QStringList &keystrokes()
{
    static const QStringList list = [] {
        QStringList l;
        for (const QString &word : {QStringLiteral("abandonment"), QStringLiteral("Inter"), QStringLiteral("zy")})
            for (int n = 1; n <= word.size(); ++n)
                l << word.left(n);
        return l;
    }();
    return list;
}

double indexedSeconds = 0;

void BM_SuggestIndexed(benchmark::State &state)
{
    lookup::DicFileIndex index(dictionary().path);
    QElapsedTimer build;
    build.start();
    index.suggest(QStringLiteral("a"), kScreenful); // the table, once
    state.counters["table_build_ms"] = double(build.elapsed());
    qsizetype i = 0;
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.suggest(keystrokes()[i++ % keystrokes().size()], kScreenful));
    }
    indexedSeconds = double(timer.nsecsElapsed()) / 1e9 / double(state.iterations());
    state.counters["per_keystroke_ms"] = indexedSeconds * 1e3;
}
BENCHMARK(BM_SuggestIndexed)->Unit(benchmark::kMicrosecond);

void BM_SuggestScan(benchmark::State &state)
{
    qsizetype i = 0;
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            lookup::scanSuggestions(dictionary().path, keystrokes()[i++ % keystrokes().size()], kScreenful));
    }
    const double scan = double(timer.nsecsElapsed()) / 1e9 / double(state.iterations());
    state.counters["per_keystroke_ms"] = scan * 1e3;
    if (indexedSeconds > 0)
        state.counters["ratio"] = scan / indexedSeconds;
}
BENCHMARK(BM_SuggestScan)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
