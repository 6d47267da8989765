/*
 * Builds the day's study queue in four passes: the cards are checked for new words taken today and
 * for row hints that still hold, one scan of the book relocates cards whose hint went stale, a
 * second pass over the cards collects due words ordered by recall, and the book is then read in
 * order for new words up to the remaining limit.
 */
#include "core/srs/DueQueue.h"

#include "core/words/WordTable.h"

#include <QSet>

#include <algorithm>

namespace tarvel::srs {

BookWords bookWords(const WordTable &table)
{
    return {table.maxRow(), [&table](int row) { return table.text(row, 1); }, table.revision()};
}

DueQueue buildDueQueue(const CardBook &cards, const BookWords &book, int today, int newLimit)
{
    DueQueue q;
    const auto wordAt = [&book](int row) { return book.word(row).trimmed(); };
    const FsrsModel &model = cards.scheduler().model();

    // Answered words: where they stand now.
    const std::vector<CardState> &all = cards.cards();
    // The row each answered card was found at, by card index; 0 means not found, and such a card
    // is left out of the queue.
    std::vector<int> rows(all.size(), 0);
    QHash<QString, size_t> stale;
    for (size_t i = 0; i < all.size(); ++i) {
        const CardState &c = all[i];
        if (c.isNew()) {
            if (c.lastSeenDay == today)
                ++q.newTakenToday;
            continue;
        }
        if (c.firstAnswerDay == today)
            ++q.newTakenToday;
        // A hint holds when its row is in range and still holds the card's word. Otherwise the
        // word is searched for, unless the card was already recorded missing at this same known
        // book revision.
        if (c.row >= 1 && c.row <= book.rows && wordAt(c.row) == c.word)
            rows[i] = c.row;
        else if (!(c.row == 0 && c.missingIn && c.missingIn == book.revision && book.revision))
            stale.insert(c.word, i);
    }
    if (!stale.isEmpty()) {
        // Copied before the scan erases found words, so every stale card gets a hint, 0 for those
        // never found; the first row holding a word wins.
        const QHash<QString, size_t> lookedFor = stale;
        for (int row = 1; !stale.isEmpty() && row <= book.rows; ++row) {
            const auto it = stale.constFind(wordAt(row));
            if (it != stale.constEnd()) {
                rows[*it] = row;
                stale.erase(it);
            }
        }
        for (auto it = lookedFor.constBegin(); it != lookedFor.constEnd(); ++it)
            q.rowHints.push_back({it.key(), rows[*it]});
    }

    std::optional<int> next;
    const auto later = [&next](int day) { next = next ? std::min(*next, day) : day; };
    for (size_t i = 0; i < all.size(); ++i) {
        const CardState &c = all[i];
        if (c.isNew() || rows[i] == 0)
            continue;
        if (c.dueDay > today) {
            later(c.dueDay);
        } else if (c.lastSeenDay >= today) {
            later(today + 1);
        } else {
            const double r = model.retrievability(today - c.lastAnswerDay, c.memory->stability);
            q.entries.push_back({rows[i], c.word, false, r});
        }
    }
    std::sort(q.entries.begin(), q.entries.end(), [](const DueEntry &a, const DueEntry &b) {
        return a.retrievability != b.retrievability ? a.retrievability < b.retrievability : a.row < b.row;
    });
    q.dueCount = static_cast<int>(q.entries.size());

    // New words in the book's order; one beyond the limit tells whether
    // tomorrow brings more.
    const int room = std::max(0, newLimit - q.newTakenToday);
    QSet<QString> taken;
    bool more = false;
    // Example: a limit of 20 with 22 already taken gives room 0, so the first eligible word sets
    // more. A limit of 0 skips the scan and adds no next day.
    for (int row = 1; row <= book.rows && newLimit > 0; ++row) {
        QString word = wordAt(row);
        if (word.isEmpty())
            continue;
        const CardState *c = cards.find(word);
        if (c && (!c->isNew() || c->lastSeenDay >= today))
            continue;
        if (taken.contains(word))
            continue;
        if (q.newCount == room) {
            more = true;
            break;
        }
        taken.insert(word);
        q.entries.push_back({row, std::move(word), true, 1.0});
        ++q.newCount;
    }
    if (more)
        later(today + 1);
    if (q.entries.empty())
        q.nextDay = next;
    return q;
}

} // namespace tarvel::srs
