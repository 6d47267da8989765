// Saves a word book over and over, alternating between two contents, until it
// is killed. The kill test kills it at random moments and checks that the
// book is always one of the two contents, complete.
//
// usage: killtest_saver BOOK FIRST SECOND
//   FIRST and SECOND are book files; each is loaded into a word table and
//   saved to BOOK in turn, FIRST first. "loaded" is printed once both are
//   loaded, "saved" after each save.

#include "core/base/TarvelError.h"
#include "core/words/WordTable.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s BOOK FIRST SECOND\n", argv[0]);
        return 2;
    }
    using tarvel::WordTable;
    const QString book = QString::fromLocal8Bit(argv[1]);
    WordTable tables[2];
    try {
        for (int i = 0; i < 2; ++i) {
            qint16 type = WordTable::kTabText;
            tables[i].readBook(QString::fromLocal8Bit(argv[2 + i]), type);
        }
        std::printf("loaded\n");
        std::fflush(stdout);
        for (unsigned n = 0;; ++n) {
            tables[n % 2].writeBook(book, WordTable::kTabText);
            std::printf("saved\n");
            std::fflush(stdout);
        }
    } catch (const tarvel::TarvelError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
}
