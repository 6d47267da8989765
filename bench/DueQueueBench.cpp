// Today's queue of a 770,611-row book (as many rows as ECDICT) with 20,000
// answered words: with the cards' row hints right, and after a row was
// inserted at the top (every hint stale: one pass over all headwords). And
// the replay of those words' review history. Run: build-rel/bench/DueQueueBench
#include "core/srs/DueQueue.h"
#include "core/words/WordTable.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace tarvel;
using namespace tarvel::srs;

namespace {

constexpr int kRows = 770611;
constexpr int kReviewed = 20000;

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

// A GBK book of kRows rows; shifted: one more row at the top.
WordTable &book(bool shifted)
{
    static WordTable tables[2];
    WordTable &table = tables[shifted ? 1 : 0];
    if (table.maxRow() > 1)
        return table;
    QByteArray bytes;
    bytes.reserve(kRows * 40);
    if (shifted)
        bytes += "inserted\t\t\t\r\n";
    for (int i = 1; i <= kRows; ++i)
        bytes += "word" + QByteArray::number(i) + "\tw\xC9\x99:d\tn. \xB5\xA5\xB4\xCA\t\r\n";
    const QString path = tempDir().filePath(shifted ? QStringLiteral("shifted.km") : QStringLiteral("book.km"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    f.close();
    qint16 type = WordTable::kTabText;
    table.readBook(path, type);
    return table;
}

// 20,000 words spread over the book, each answered two to eight times over
// the last 120 days; day 1 is 2026-01-01.
const std::vector<ReviewEvent> &history()
{
    static std::vector<ReviewEvent> events;
    if (!events.empty())
        return events;
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> rowOf(1, kRows);
    std::uniform_int_distribution<int> grade(1, 4);
    std::uniform_int_distribution<int> count(2, 8);
    std::uniform_int_distribution<int> gap(0, 20);
    std::vector<std::pair<qint64, ReviewEvent>> timed;
    const QDateTime start(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    for (int w = 0; w < kReviewed; ++w) {
        const int row = rowOf(rng);
        qint64 day = w % 120;
        for (int k = count(rng); k > 0; --k) {
            ReviewEvent e;
            e.time = start.addDays(day).addSecs(w % 3600);
            e.word = QStringLiteral("word%1").arg(row);
            e.row = row;
            e.grade = grade(rng);
            timed.emplace_back(e.time.toMSecsSinceEpoch(), std::move(e));
            day += gap(rng);
        }
    }
    std::stable_sort(timed.begin(), timed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (auto &t : timed)
        events.push_back(std::move(t.second));
    return events;
}

CardBook &cards()
{
    static CardBook book(Scheduler(), DayClock(QTimeZone(8 * 3600), 4));
    static bool replayed = false;
    if (!replayed) {
        book.replay(history());
        replayed = true;
    }
    return book;
}

void dueQueue(benchmark::State &state)
{
    const WordTable &table = book(state.range(0) != 0);
    const BookWords words = bookWords(table);
    const int today = DayClock::dayOf(QDate(2026, 5, 1));
    CardBook &c = cards();
    int due = 0;
    for (auto _ : state) {
        const DueQueue q = buildDueQueue(c, words, today, 20);
        due = q.dueCount;
        benchmark::DoNotOptimize(q.entries.data());
    }
    state.counters["due"] = due;
    state.counters["cards"] = static_cast<double>(c.cards().size());
}
BENCHMARK(dueQueue)->Arg(0)->Arg(1)->ArgNames({"staleHints"})->Unit(benchmark::kMillisecond);

void replay(benchmark::State &state)
{
    const std::vector<ReviewEvent> &events = history();
    for (auto _ : state) {
        CardBook book(Scheduler(), DayClock(QTimeZone(8 * 3600), 4));
        book.replay(events);
        benchmark::DoNotOptimize(book.cards().data());
    }
    state.counters["events"] = static_cast<double>(events.size());
}
BENCHMARK(replay)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
