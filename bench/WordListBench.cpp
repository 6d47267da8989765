// The word-list tools on real data: importing the GRE word list with the
// auto-fill from five dictionaries (the big one first in the searched list,
// indexes built in the measured run), and collecting the distinct words of
// the big dictionary. Uses ../shared/data (wordlist-gre.txt, BIG.KM, GRE.KM,
// CET4.KM, CET6.KM) or TARVEL_BENCH_DATA; skipped when they are missing.
#include "core/base/AppContext.h"
#include "core/lookup/WordBookDictionary.h"
#include "core/lookup/WordListFill.h"
#include "core/speech/VoiceCoverage.h"
#include "core/words/WordListImport.h"
#include "core/words/WordTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tarvel;

namespace {

QString dataFolder()
{
    return qEnvironmentVariableIsSet("TARVEL_BENCH_DATA") ? qEnvironmentVariable("TARVEL_BENCH_DATA")
                                                          : QStringLiteral("/work/shared/data");
}

const char *const kBooks[] = {"BIG.KM", "GRE.KM", "CET4.KM", "CET6.KM"};

void BM_ImportGreListWithAutoFill(benchmark::State &state)
{
    const QString data = dataFolder();
    if (!QFile::exists(data + "/wordlist-gre.txt") || !QFile::exists(data + "/BIG.KM")) {
        state.SkipWithError("no shared data");
        return;
    }
    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath("Data");
    QByteArray ini = "[Dic]\r\nDicPath=Data\r\n[FileName]\r\n";
    QList<CatalogueItem> searched;
    for (const char *name : kBooks) {
        QFile::link(data + '/' + name, tmp.path() + "/Data/" + name);
        ini += QByteArray(name) + '=' + name + "\r\n";
        searched.append({QString::fromLatin1(name), true});
    }
    // A fifth searched dictionary: the imported book itself, like a user's own.
    ini += "Own=Own.KM\r\n";
    QFile(tmp.path() + "/Data/Own.KM").open(QIODevice::WriteOnly);
    searched.append({QStringLiteral("Own"), true});
    QFile setup(tmp.path() + "/Setup.ini");
    if (setup.open(QIODevice::WriteOnly))
        setup.write(ini);
    setup.close();
    const QStringList lines = wordlist::readLines(data + "/wordlist-gre.txt");
    int run = 0;
    for (auto _ : state) {
        AppContext ctx(tmp.path());
        lookup::WordBookShelf books(ctx);
        WordTable table;
        const QString file = QStringLiteral("Gre%1.KM").arg(run);
        const QString path = wordlist::createBook(ctx, table, QStringLiteral("Gre%1").arg(run++), file, lines);
        const int found = wordlist::autoFill(table, books.searched(searched));
        table.writeBook(path, 4);
        benchmark::DoNotOptimize(found);
    }
}

void BM_DistinctWordsOfBigKm(benchmark::State &state)
{
    const QString big = dataFolder() + "/BIG.KM";
    if (!QFile::exists(big)) {
        state.SkipWithError("no shared data");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(speech::distinctWords({big}).size());
}

} // namespace

BENCHMARK(BM_ImportGreListWithAutoFill)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DistinctWordsOfBigKm)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
