/*
 * Keeps the spaced-repetition state of a book's words as one CardState per trimmed headword,
 * stored in a vector and found through a hash of positions. Every answer or exposure goes through
 * apply, live or from the log, so replaying the log in order rebuilds the live states as long as
 * the fuzz draw is repeatable. The Scheduler gives the new memory state and interval, and the
 * DayClock turns times into learning days.
 */
#include "core/srs/CardBook.h"

#include <cstdint>

namespace tarvel::srs {
namespace {

std::uint64_t mix(std::uint64_t x)
{
    // splitmix64's finaliser
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

CardBook::CardBook(const Scheduler &scheduler, const DayClock &clock, FuzzDraw fuzz)
    : m_scheduler(scheduler), m_clock(clock), m_fuzz(std::move(fuzz))
{
}

double CardBook::hashedDraw(const QString &word, int answers)
{
    // The answer count is mixed before it is combined with the word hash, so neighbouring counts
    // give unrelated draws.
    std::uint64_t h = 1469598103934665603ull; // FNV-1a over the UTF-16 units
    for (const QChar c : word) {
        h ^= c.unicode();
        h *= 1099511628211ull;
    }
    const std::uint64_t x = mix(h ^ mix(static_cast<std::uint64_t>(answers)));
    // The top 53 bits scaled by 2^-53 give a double in [0, 1) that is exactly representable.
    return static_cast<double>(x >> 11) * 0x1.0p-53;
}

const CardState *CardBook::find(const QString &headword) const
{
    const auto it = m_index.constFind(key(headword));
    return it == m_index.constEnd() ? nullptr : &m_cards[static_cast<size_t>(*it)];
}

CardState &CardBook::card(const QString &word)
{
    // New cards are appended and their position recorded. The vector may reallocate, so a
    // reference or pointer to a card does not outlive the next new card.
    auto it = m_index.constFind(word);
    if (it != m_index.constEnd())
        return m_cards[static_cast<size_t>(*it)];
    m_index.insert(word, static_cast<int>(m_cards.size()));
    CardState &c = m_cards.emplace_back();
    c.word = word;
    return c;
}

std::optional<double> CardBook::retrievability(const CardState &card, int day) const
{
    if (!card.memory)
        return std::nullopt;
    return m_scheduler.model().retrievability(std::max(0, day - card.lastAnswerDay), card.memory->stability);
}

ReviewEvent CardBook::eventFor(const CardState *card, ReviewEvent::Kind kind, const QString &word, int row,
                               const QDateTime &time, int grade) const
{
    ReviewEvent e;
    e.kind = kind;
    e.time = time.toUTC();
    e.word = word;
    e.row = row;
    e.grade = grade;
    // Only a card with a memory state fills in the elapsed days, stability, difficulty and recall;
    // for a new word these keep their defaults.
    if (card && card->memory) {
        const int elapsed = std::max(0, m_clock.day(e.time) - card->lastAnswerDay);
        e.elapsedDays = elapsed;
        e.stability = card->memory->stability;
        e.difficulty = card->memory->difficulty;
        e.retrievability = m_scheduler.model().retrievability(elapsed, card->memory->stability);
    }
    return e;
}

ReviewEvent CardBook::answer(const QString &headword, int row, const QDateTime &time, Grade grade)
{
    const QString word = key(headword);
    ReviewEvent e = eventFor(find(word), ReviewEvent::Kind::Answer, word, row, time, static_cast<int>(grade));
    apply(e);
    return e;
}

ReviewEvent CardBook::expose(const QString &headword, int row, const QDateTime &time)
{
    const QString word = key(headword);
    ReviewEvent e = eventFor(find(word), ReviewEvent::Kind::Exposure, word, row, time, 0);
    apply(e);
    return e;
}

void CardBook::apply(const ReviewEvent &event)
{
    const QString word = key(event.word);
    if (word.isEmpty())
        return;
    // An answer graded outside 1 to 4 changes nothing, not even the row or the last-seen day.
    if (event.isAnswer() && (event.grade < 1 || event.grade > 4))
        return;
    CardState &c = card(word);
    const int day = m_clock.day(event.time);
    // Answers and exposures alike update the row, clear the missing mark and set the last-seen
    // day. An exposure stops here.
    c.row = event.row;
    c.missingIn.reset();
    c.lastSeenDay = day;
    if (!event.isAnswer())
        return;
    const auto grade = static_cast<Grade>(event.grade);
    const int elapsed = c.memory ? std::max(0, day - c.lastAnswerDay) : 0;
    std::optional<double> draw;
    if (m_fuzz && m_scheduler.options().fuzz)
        draw = m_fuzz(word, c.answers);
    const Outcome o = m_scheduler.answer(c.memory, elapsed, grade, draw);
    if (c.memory && grade == Grade::Again)
        ++c.lapses;
    if (!c.memory)
        c.firstAnswerDay = day;
    c.memory = o.memory;
    ++c.answers;
    if (isPassing(grade))
        ++c.passes;
    c.lastAnswerDay = day;
    c.interval = o.interval;
    // An answer on day 10 with interval 3 makes the card due on day 13.
    c.dueDay = day + o.interval;
}

void CardBook::replay(const std::vector<ReviewEvent> &events)
{
    m_cards.clear();
    m_index.clear();
    for (const ReviewEvent &e : events)
        apply(e);
}

void CardBook::setRowHints(const std::vector<RowHint> &hints, std::optional<quint64> revision)
{
    for (const RowHint &h : hints) {
        // Hints are matched on their word as given, without trimming, and only for words that
        // already have a card.
        const auto it = m_index.constFind(h.word);
        if (it == m_index.constEnd())
            continue;
        CardState &c = m_cards[static_cast<size_t>(*it)];
        c.row = h.row;
        if (h.row == 0)
            c.missingIn = revision;
        else
            c.missingIn.reset();
    }
}

std::array<Outcome, 4> CardBook::preview(const QString &headword, const QDateTime &time) const
{
    const CardState *c = find(headword);
    std::optional<MemoryState> memory;
    int elapsed = 0;
    std::optional<double> draw;
    if (c && c->memory) {
        memory = c->memory;
        elapsed = std::max(0, m_clock.day(time) - c->lastAnswerDay);
    }
    if (m_fuzz && m_scheduler.options().fuzz)
        draw = m_fuzz(key(headword), c ? c->answers : 0);
    return m_scheduler.outcomes(memory, elapsed, draw);
}

} // namespace tarvel::srs
