/*
 * Keeps the review history in memory and derives the cards from it. Each change to the day clock,
 * weights, retention or fuzz rebuilds the cards from scratch and replays every event, so the cards
 * always follow the current rules. Answers and exposures go to the cards, to the history and, when
 * a path is set, to the log file.
 */
#include "core/study/ReviewSession.h"

#include "core/base/TarvelError.h"
#include "core/study/ReviewLog.h"
#include "core/study/StudyLog.h"

namespace tarvel::study {

ReviewSession::ReviewSession() : m_clock([] { return QDateTime::currentDateTimeUtc(); }) {}

void ReviewSession::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void ReviewSession::setDayClock(const srs::DayClock &days)
{
    m_days = days;
    rebuild();
}

void ReviewSession::setScheduling(const srs::FsrsParameters &weights, double retention)
{
    m_weights = weights;
    m_options.desiredRetention = srs::Scheduler::clampRetention(retention);
    rebuild();
}

void ReviewSession::setFuzz(bool on)
{
    m_options.fuzz = on;
    rebuild();
}

void ReviewSession::rebuild()
{
    // A settings change reschedules past reviews because the cards are rebuilt from m_events
    // rather than adjusted.
    m_cards = srs::CardBook(srs::Scheduler(m_weights, m_options), m_days);
    m_cards.replay(m_events);
}

QDateTime ReviewSession::now() const
{
    return m_clock().toUTC();
}

int ReviewSession::today() const
{
    return m_days.day(now());
}

bool ReviewSession::load(const QString &logPath)
{
    m_logPath = logPath;
    // The old history is cleared first, so a failed read leaves none from an earlier log; the path
    // is kept, so later events are still appended there.
    m_events.clear();
    bool read = true;
    if (!logPath.isEmpty()) {
        try {
            m_events = study::reviewlog::reviewEvents(StudyLog(logPath).read().events);
        } catch (const TarvelError &) {
            read = false;
        }
    }
    rebuild();
    return read;
}

srs::DueQueue ReviewSession::queue(const srs::BookWords &book, int newLimit)
{
    srs::DueQueue q = srs::buildDueQueue(m_cards, book, today(), std::max(0, newLimit));
    if (!q.rowHints.empty())
        m_cards.setRowHints(q.rowHints, book.revision);
    return q;
}

void ReviewSession::record(const srs::ReviewEvent &event)
{
    // The event joins the history before the file write. If append throws, the session still holds
    // the event and a later rebuild replays it.
    m_events.push_back(event);
    if (!m_logPath.isEmpty())
        StudyLog(m_logPath).append(study::reviewlog::encode(event));
}

srs::ReviewEvent ReviewSession::answer(const QString &word, int row, srs::Grade grade)
{
    const srs::ReviewEvent e = m_cards.answer(word, row, now(), grade);
    if (!e.word.isEmpty())
        record(e);
    return e;
}

std::optional<srs::ReviewEvent> ReviewSession::expose(const QString &word, int row)
{
    // One time serves both the seen-today check and the exposure, so a day boundary cannot fall
    // between them.
    const QDateTime time = now();
    const srs::CardState *card = m_cards.find(word);
    if (srs::CardBook::key(word).isEmpty() || (card && card->lastSeenDay == m_days.day(time)))
        return std::nullopt;
    const srs::ReviewEvent e = m_cards.expose(word, row, time);
    record(e);
    return e;
}

} // namespace tarvel::study
