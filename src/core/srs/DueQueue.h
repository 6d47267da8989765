#pragma once

#include "core/srs/CardBook.h"

#include <functional>
#include <optional>
#include <vector>

namespace tarvel {
class WordTable;
}

namespace tarvel::srs {

// The headwords of a book, rows counted from 1 (as the word table counts
// them). Words are trimmed by the queue.
struct BookWords {
    int rows = 0;
    std::function<QString(int row)> word;
    // Changes whenever the words may have changed (the word table's
    // revision); none when unknown. Lets a card known to be missing from the
    // book skip the search for it until the book changes.
    std::optional<quint64> revision;
};

// The headwords of the word table's current sheet (column 1). The table
// must outlive the result and must not change while a queue is built.
BookWords bookWords(const WordTable &table);

struct DueEntry {
    int row = 0;
    QString word;
    bool isNew = false;
    double retrievability = 1; // today's, for a due word; 1 for a new one
};

// Today's words in the order they are studied.
struct DueQueue {
    // The due words, lowest recall probability first, then the new words in
    // the book's order.
    std::vector<DueEntry> entries;
    int dueCount = 0;
    int newCount = 0;
    // New words already taken today (answered or shown for the first time),
    // counted against the daily limit.
    int newTakenToday = 0;
    // When entries is empty: the first later day on which a word will be
    // due or new words may be taken; none when the book holds nothing more
    // to study.
    std::optional<int> nextDay;
    // Cards whose row hint was wrong: where they stand now (0: not in the
    // book). Give them to CardBook::setRowHints so that the next queue finds
    // them at once.
    std::vector<RowHint> rowHints;
};

// Builds today's queue. Due words are the book's answered words whose due
// day has come and that were neither answered nor shown today; new words are
// the book's words never answered and not shown today, up to the daily limit
// less those taken today. A word is found in the book by its card's row hint
// when that row still holds it, else by a pass over the book's words; words
// the book no longer holds are left out. Reads the words of the hinted rows
// and of the rows up to the last new word taken (all rows only when a hint
// has gone stale, then once per revision of the book).
DueQueue buildDueQueue(const CardBook &cards, const BookWords &book, int today, int newLimit);

} // namespace tarvel::srs
