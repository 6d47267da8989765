#pragma once

#include "core/srs/DayClock.h"
#include "core/srs/ReviewEvent.h"
#include "core/srs/Scheduler.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <optional>
#include <vector>

namespace tarvel::srs {

// What the scheduler knows of one word of a book.
struct CardState {
    static constexpr int kNoDay = INT_MIN;

    QString word; // the headword, trimmed: the key
    int row = 0;  // where it stood when last seen: a hint only
    // None until the first answer: the word is new (exposures alone leave
    // it new).
    std::optional<MemoryState> memory;
    int answers = 0;  // answers of every grade
    int passes = 0;   // answers Hard, Good or Easy
    int lapses = 0;   // Again after the first answer
    int firstAnswerDay = kNoDay;
    int lastAnswerDay = kNoDay;
    int lastSeenDay = kNoDay; // last answer or exposure
    int interval = 0;         // days from the last answer to the next
    int dueDay = kNoDay;
    // The book's revision in which the word was looked for and not found.
    std::optional<quint64> missingIn;

    bool isNew() const { return !memory.has_value(); }
    // The book's level column: passing answers, at most 9.
    int level() const { return std::min(9, passes); }
};

// Where a word stands in the book now; row 0: nowhere.
struct RowHint {
    QString word;
    int row = 0;
};

// The scheduling state of a book's words, keyed by headword (trimmed, exact:
// "May" and "may" are two words), built by replaying the book's review
// history and kept up to date by each new answer or exposure. A headword
// edited in the book starts afresh; its old card stays (and its history
// still counts for fitting).
class CardBook {
public:
    // A number in [0, 1) for the fuzz of a word's answer number `answers`
    // (0 for the first). It must be the same each time it is asked the same,
    // so that replaying a history gives the same due days.
    using FuzzDraw = std::function<double(const QString &word, int answers)>;

    explicit CardBook(const Scheduler &scheduler = Scheduler(), const DayClock &clock = DayClock(),
                      FuzzDraw fuzz = hashedDraw);

    // The default draw: a hash of the word and the answer number (as Anki
    // seeds its fuzz with the card and its review count).
    static double hashedDraw(const QString &word, int answers);
    static QString key(const QString &headword) { return headword.trimmed(); }

    const Scheduler &scheduler() const { return m_scheduler; }
    const DayClock &clock() const { return m_clock; }

    // Records an answer now and returns its event for the log, with the
    // state before it. Throws nothing; a blank word is ignored (an event with
    // an empty word is returned and nothing changes).
    ReviewEvent answer(const QString &headword, int row, const QDateTime &time, Grade grade);
    // Records that the word was shown without an answer.
    ReviewEvent expose(const QString &headword, int row, const QDateTime &time);

    // Applies an event from the log: states are recomputed from its time and
    // grade, its recorded state is not trusted.
    void apply(const ReviewEvent &event);
    // Forgets every card and applies the events in order (the log's order).
    void replay(const std::vector<ReviewEvent> &events);

    // The four outcomes an answer to the word would have at the time, for
    // showing the intervals on the buttons.
    std::array<Outcome, 4> preview(const QString &headword, const QDateTime &time) const;
    // The word's recall probability on a learning day; none for a new word.
    std::optional<double> retrievability(const CardState &card, int day) const;

    // Takes the rows a due queue found (see DueQueue::rowHints) for the
    // book's revision.
    void setRowHints(const std::vector<RowHint> &hints, std::optional<quint64> revision);

    const CardState *find(const QString &headword) const;
    const std::vector<CardState> &cards() const { return m_cards; }

private:
    ReviewEvent eventFor(const CardState *card, ReviewEvent::Kind kind, const QString &word, int row,
                         const QDateTime &time, int grade) const;
    CardState &card(const QString &word);

    Scheduler m_scheduler;
    DayClock m_clock;
    FuzzDraw m_fuzz;
    std::vector<CardState> m_cards;
    QHash<QString, int> m_index;
};

} // namespace tarvel::srs
