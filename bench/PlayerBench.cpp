// The recitation player's worst cases on a large book, each beside one full
// scan of the book's level cells in the same run (the floor a step that looks
// at every row would cost). Run: build/bench/PlayerBench
#include "core/study/RecitationPlayer.h"
#include "core/words/WordTable.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <random>

using namespace tarvel;
using namespace tarvel::study;

namespace {

// As many rows as the large ECDICT book.
constexpr int kRows = 768739;

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

// A book of kRows rows in which every passEvery-th row has an empty level
// (which passes every filter) and all others level 5; passEvery 0: none passes.
WordTable &book(int passEvery)
{
    static std::map<int, WordTable> books;
    auto it = books.find(passEvery);
    if (it != books.end())
        return it->second;
    QByteArray bytes;
    bytes.reserve(kRows * 40);
    for (int i = 1; i <= kRows; ++i) {
        const bool passes = passEvery > 0 && i % passEvery == 0;
        bytes += "word" + QByteArray::number(i) + "\tw\xC9\x99:d\tn. \xB5\xA5\xB4\xCA\t" + (passes ? "" : "5") + "\r\n";
    }
    const QString path = tempDir().filePath(QStringLiteral("player%1.km").arg(passEvery));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    f.close();
    WordTable &table = books[passEvery];
    qint16 type = WordTable::kTabText;
    table.readBook(path, type);
    return table;
}

// Seconds one scan of every row's level cell takes (best of three).
double fullScanSeconds(const WordTable &table)
{
    double best = 1e9;
    for (int k = 0; k < 3; ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        qsizetype total = 0;
        for (int r = 1; r <= table.maxRow(); ++r)
            total += table.text(r, 4).size();
        benchmark::DoNotOptimize(total);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

// editEvery > 0: a level cell is changed (outside the timing) before every
// such step, so the step cannot reuse what it learnt of the table before.
void runSteps(benchmark::State &state, WordTable &table, Order order, int editEvery = 0)
{
    std::mt19937 gen(42);
    RecitationPlayer player([&gen](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); });
    StepInputs in;
    in.start = {1, 1, table.maxRow()};
    in.quantity = table.maxRow();
    in.quantityMax = table.maxRow();
    in.displayTimes = 1000000;
    in.order = order;
    in.wordLevel = QStringLiteral("0");
    player.play(1, in.quantity);
    int shown = 0;
    const auto t0 = std::chrono::steady_clock::now();
    double paused = 0;
    for (auto _ : state) {
        if (editEvery > 0 && state.iterations() % editEvery == 0) {
            state.PauseTiming();
            const auto p0 = std::chrono::steady_clock::now();
            table.setText(2, 4, table.text(2, 4) == QLatin1String("5") ? QStringLiteral("6") : QStringLiteral("5"));
            paused += std::chrono::duration<double>(std::chrono::steady_clock::now() - p0).count();
            state.ResumeTiming();
        }
        const StepResult r = player.step(in, table);
        // At the end of the book a walk starts again from the top.
        in.start.position = r.shownRow == 0 && order != Order::Random ? 1 : r.startPosition;
        shown += r.shownRow != 0;
        benchmark::DoNotOptimize(r);
    }
    const double step = (std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() - paused)
        / static_cast<double>(state.iterations());
    const double scan = fullScanSeconds(table);
    state.counters["step_us"] = step * 1e6;
    state.counters["full_scan_us"] = scan * 1e6;
    state.counters["step_per_scan"] = step / scan;
    state.counters["shown"] = shown;
}

// Random order where no row passes the level filter.
void BM_StepRandomNonePass(benchmark::State &state)
{
    runSteps(state, book(0), Order::Random);
}

// Default order where one row in 10,000 passes.
void BM_StepDefaultOneIn10000(benchmark::State &state)
{
    runSteps(state, book(10000), Order::Default);
}

// Random order where one row in 10,000 passes.
void BM_StepRandomOneIn10000(benchmark::State &state)
{
    runSteps(state, book(10000), Order::Random);
}

// The same steps, each after an edit of a level.
void BM_StepRandomNonePassAfterEdit(benchmark::State &state)
{
    runSteps(state, book(0), Order::Random, 1);
}

void BM_StepDefaultOneIn10000AfterEdit(benchmark::State &state)
{
    runSteps(state, book(10000), Order::Default, 1);
}

} // namespace

BENCHMARK(BM_StepRandomNonePass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepDefaultOneIn10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepRandomOneIn10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepRandomNonePassAfterEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepDefaultOneIn10000AfterEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
