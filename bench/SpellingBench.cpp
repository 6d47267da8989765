// Spelling suggestions for a miss: the best 8 headwords within two edits of
// a misspelt word, from the in-memory table of a dictionary of 770k
// headwords, beside the floor of one scan of all the table's headwords. Uses
// ../shared/data/BIG.KM when present (set TARVEL_BENCH_DATA to another
// folder), else generates one of that size. The "ratio" counter of
// BM_SpellingNearWords is its time over the floor's.
#include "BenchData.h"
#include "core/lookup/DicIndex.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tarvel;

namespace {

bench::BigDictionary &dictionary()
{
    // 770,000 generated headwords of 3 to 14 letters hold the words typed
    // below.
    static bench::BigDictionary d(3, 14,
                                  {"receive", "relieve", "necessary", "separate", "definitely", "the", "accommodate"});
    return d;
}

lookup::DicFileIndex &index()
{
    static lookup::DicFileIndex i = [] {
        lookup::DicFileIndex made(dictionary().path);
        made.nearWords(QStringLiteral("x"), 1, {}); // the tables, once
        return made;
    }();
    return i;
}

const QStringList &misspellings()
{
    static const QStringList list = {QStringLiteral("recieve"),   QStringLiteral("neccessary"), QStringLiteral("seperate"),
                                     QStringLiteral("definately"), QStringLiteral("teh"),       QStringLiteral("acommodate"),
                                     QStringLiteral("Wensday"),   QStringLiteral("abandonmnet")};
    return list;
}

double floorSeconds = 0;

void BM_SpellingFloorScan(benchmark::State &state)
{
    const lookup::SpellTable &table = index().spellTable();
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state)
        benchmark::DoNotOptimize(table.scanAll());
    floorSeconds = double(timer.nsecsElapsed()) / 1e9 / double(state.iterations());
    state.counters["headwords"] = double(table.size());
    state.counters["per_scan_ms"] = floorSeconds * 1e3;
}
BENCHMARK(BM_SpellingFloorScan)->Unit(benchmark::kMillisecond);

void BM_SpellingNearWords(benchmark::State &state)
{
    lookup::DicFileIndex &i = index();
    qsizetype n = 0;
    const lookup::RankOf noRanks = [](const QString &) { return lookup::kNoRank; };
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state)
        benchmark::DoNotOptimize(i.nearWords(misspellings()[n++ % misspellings().size()], 8, noRanks));
    const double seconds = double(timer.nsecsElapsed()) / 1e9 / double(state.iterations());
    state.counters["per_miss_ms"] = seconds * 1e3;
    if (floorSeconds > 0)
        state.counters["ratio"] = seconds / floorSeconds;
}
BENCHMARK(BM_SpellingNearWords)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
