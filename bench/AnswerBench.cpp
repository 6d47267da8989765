// One answer of the learner: the card's new state and its line in the book's
// study log, made durable (fdatasync) before the answer returns; beside the
// same line appended without the sync, and beside the card update alone.
// 20,000 words were answered before. The "ratio" counter of BM_AnswerDurable
// is its time over the unsynced write's.
#include "core/srs/CardBook.h"
#include "core/study/ReviewLog.h"
#include "core/study/StudyLog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimeZone>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tarvel;
using namespace tarvel::srs;
namespace reviewlog = tarvel::study::reviewlog;

namespace {

constexpr int kWords = 20000;

QString word(int i)
{
    return QStringLiteral("word%1").arg(i);
}

QDateTime startTime()
{
    return QDateTime(QDate(2026, 1, 5), QTime(12, 0), Qt::UTC);
}

// Cards of kWords words, each answered once on the first day.
CardBook answeredCards()
{
    CardBook cards(Scheduler(), DayClock(QTimeZone::utc()));
    for (int i = 0; i < kWords; ++i)
        cards.answer(word(i), i + 1, startTime(), Grade::Good);
    return cards;
}

struct Answers {
    CardBook cards = answeredCards();
    QTemporaryDir dir;
    int next = 0;
    QDateTime time = startTime().addDays(3);

    // The next word's answer, a few seconds after the last.
    ReviewEvent answer()
    {
        const int i = next++ % kWords;
        time = time.addSecs(4);
        return cards.answer(word(i), i + 1, time, Grade::Good);
    }
};

double g_unsyncedSeconds = 0;

void BM_AnswerCardsOnly(benchmark::State &state)
{
    Answers a;
    for (auto _ : state)
        benchmark::DoNotOptimize(a.answer());
}

void BM_AnswerUnsyncedWrite(benchmark::State &state)
{
    Answers a;
    QFile log(a.dir.filePath(QStringLiteral("book.studylog")));
    if (!log.open(QIODevice::Append)) {
        state.SkipWithError("cannot open the log");
        return;
    }
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        log.write(study::StudyLog::line(reviewlog::encode(a.answer())));
        log.flush();
    }
    g_unsyncedSeconds = double(timer.nsecsElapsed()) / 1e9 / double(state.iterations());
    state.counters["per_answer_ms"] = g_unsyncedSeconds * 1e3;
}

void BM_AnswerDurable(benchmark::State &state)
{
    Answers a;
    const study::StudyLog log(a.dir.filePath(QStringLiteral("book.studylog")));
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state)
        log.append(reviewlog::encode(a.answer()));
    const double seconds = double(timer.nsecsElapsed()) / 1e9 / double(state.iterations());
    state.counters["per_answer_ms"] = seconds * 1e3;
    if (g_unsyncedSeconds > 0)
        state.counters["ratio"] = seconds / g_unsyncedSeconds;
}

} // namespace

BENCHMARK(BM_AnswerCardsOnly);
BENCHMARK(BM_AnswerUnsyncedWrite);
BENCHMARK(BM_AnswerDurable)->UseRealTime();

BENCHMARK_MAIN();
