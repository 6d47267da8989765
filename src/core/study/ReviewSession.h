#pragma once

#include "core/srs/CardBook.h"
#include "core/srs/DueQueue.h"
#include "core/srs/FsrsParameters.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tarvel::study {

// The spaced-repetition side of a study session: the cards of the loaded
// book, replayed from the book's study log, each answer and exposure written
// to that log the moment it is made, and today's queue of due-first order.
// Time comes from the clock it is given; days from its day clock.
class ReviewSession {
public:
    // Now, in UTC.
    using Clock = std::function<QDateTime()>;

    ReviewSession();

    void setClock(Clock clock);
    void setDayClock(const srs::DayClock &days);
    // The memory model's weights and the desired retention (kept within
    // 0.70–0.97). The cards are replayed from the history under the new
    // rules.
    void setScheduling(const srs::FsrsParameters &weights, double retention);
    // Whether intervals are fuzzed (on unless turned off).
    void setFuzz(bool on);
    const srs::FsrsParameters &weights() const { return m_weights; }
    double retention() const { return m_cards.scheduler().options().desiredRetention; }

    QDateTime now() const;
    // Today's learning day.
    int today() const;

    // The review history of the study log at logPath, replayed into the
    // cards; an empty path: no history and nothing will be logged. A log that
    // cannot be read gives no history (false) and is still appended to.
    bool load(const QString &logPath);
    const QString &logPath() const { return m_logPath; }

    const std::vector<srs::ReviewEvent> &events() const { return m_events; }
    const srs::CardBook &cards() const { return m_cards; }

    // Today's queue of the book (at most newLimit new words a day); the row
    // hints it found go to the cards, so that the next queue finds them at
    // once.
    srs::DueQueue queue(const srs::BookWords &book, int newLimit);

    // An answer to the word now: into the cards and the log. Throws
    // TarvelError when the log cannot be written (the cards keep the
    // answer). A blank word changes nothing.
    srs::ReviewEvent answer(const QString &word, int row, srs::Grade grade);
    // The word was shown and not answered: logged once a day, the word then
    // waits for tomorrow (none when it was seen today already). Throws as
    // answer() does.
    std::optional<srs::ReviewEvent> expose(const QString &word, int row);

private:
    void record(const srs::ReviewEvent &event);
    void rebuild();

    Clock m_clock;
    srs::DayClock m_days;
    srs::FsrsParameters m_weights = srs::FsrsParameters::defaults();
    srs::SchedulerOptions m_options;
    srs::CardBook m_cards;
    std::vector<srs::ReviewEvent> m_events;
    QString m_logPath;
};

} // namespace tarvel::study
