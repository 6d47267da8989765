// Marks words of the plan's word book over and over, as a learner does, until
// it is killed; now and then it saves the book. The kill test kills it at
// random moments and right after marks, and checks after each kill that every
// mark it reported is there when the book is loaded again.
//
// usage: killtest_marker FOLDER mark SEED
//          loads the plan's book of the working folder FOLDER and marks
//          random rows: prints "loaded", then for each mark "mark ROW LEVEL"
//          before it and "ok" once it is made, and "saved" after each save.
//        killtest_marker FOLDER levels
//          loads the book as the program does and prints "ROW<TAB>LEVEL"
//          for every row.

#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "core/study/BookSession.h"
#include "core/words/WordTable.h"

#include <QDateTime>

#include <cstdio>
#include <cstdlib>
#include <random>

using namespace tarvel;

namespace {

void say(const char *format, int a = 0, int b = 0)
{
    std::printf(format, a, b);
    std::fflush(stdout);
}

int mark(study::BookSession &session, WordTable &table, unsigned seed)
{
    std::mt19937 random(seed);
    const int rows = table.maxRow();
    for (unsigned n = 1;; ++n) {
        const int row = static_cast<int>(random() % static_cast<unsigned>(rows)) + 1;
        const int level = static_cast<int>(random() % 10);
        say("mark %d %d\n", row, level);
        // As the level slider does: the table first, then the log.
        table.setText(row, 4, QString::number(level));
        session.mark(row, table.text(row, 1), level);
        say("ok\n");
        if (n % 25 == 0) {
            session.save();
            say("saved\n");
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER mark SEED | FOLDER levels\n", argv[0]);
        return 2;
    }
    AppContext ctx(QString::fromLocal8Bit(argv[1]));
    WordTable table;
    study::BookSession session(ctx, table, [] { return QDateTime::currentDateTimeUtc(); });
    const QByteArray command = argv[2];
    try {
        session.load();
        if (command == "mark" && argc == 4) {
            say("loaded\n");
            return mark(session, table, static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)));
        }
        if (command == "levels") {
            for (int row = 1; row <= table.maxRow(); ++row)
                std::printf("%d\t%s\n", row, qPrintable(table.text(row, 4)));
            return 0;
        }
    } catch (const TarvelError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    std::fprintf(stderr, "unknown command %s\n", argv[2]);
    return 2;
}
