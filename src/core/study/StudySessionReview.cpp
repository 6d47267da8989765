// The spaced-repetition part of the study session: answers, exposures,
// due-first order and today's counts.
#include "core/base/TarvelError.h"
#include "core/srs/DueQueue.h"
#include "core/study/BookSession.h"
#include "core/study/DisplayText.h"
#include "core/study/StudySession.h"
#include "core/words/WordTable.h"

#include <cmath>

namespace tarvel::study {

void StudySession::reloadReviews()
{
    // A word left on display belongs to the history read before.
    settleShowing();
    // With no book session, the history is read again from the log path already in use.
    m_review.load(m_book ? m_book->logPath() : m_review.logPath());
    refreshReviewCounts();
}

void StudySession::ensureReviews()
{
    // The book may have been loaded by someone who did not say so.
    if (m_book && m_book->logPath() != m_review.logPath())
        m_review.load(m_book->logPath());
}

void StudySession::setReviewWeights(const srs::FsrsParameters &weights)
{
    m_review.setScheduling(weights, m_review.retention());
    refreshReviewCounts();
}

void StudySession::applyRetention()
{
    const double retention = m_plan.retention / 100.0;
    // The plan holds retention in percent and the scheduler takes a fraction, so 90 becomes 0.9.
    // Scheduling is replaced only when the value changed by more than rounding noise.
    if (std::abs(retention - m_review.retention()) > 1e-9)
        m_review.setScheduling(m_review.weights(), retention);
}

void StudySession::refreshReviewCounts()
{
    ensureReviews();
    const srs::DueQueue q = m_review.queue(srs::bookWords(m_table), m_plan.newWords);
    Q_EMIT reviewCounts(q.dueCount, q.newCount);
}

void StudySession::stepDueFirst()
{
    ensureReviews();
    m_player.stepTaken(m_plan.speed);
    const srs::DueQueue q = m_review.queue(srs::bookWords(m_table), m_plan.newWords);
    Q_EMIT reviewCounts(q.dueCount, q.newCount);
    // An empty queue pauses the player, so no further steps are armed until play is pressed again.
    if (q.entries.empty()) {
        pause();
        Q_EMIT nothingDue(q.nextDay ? srs::DayClock::date(*q.nextDay) : QDate());
        return;
    }
    showLevel(filterLevel(m_plan.wordLevel));
    putOnDisplay(q.entries.front().row, ShownWord::Cause::Step);
}

void StudySession::beginShowing(bool byStep)
{
    m_shownByStep = byStep;
    m_shownAnswered = false;
    // Only a non-blank word shown by a step waits in recall mode; words shown by a command never
    // wait.
    const bool waiting = byStep && m_plan.recallMode && !m_shown.word.trimmed().isEmpty();
    m_awaiting = waiting;
    Q_EMIT answerAwaited(waiting);
}

void StudySession::settleShowing()
{
    const bool expose = m_shownByStep && !m_shownAnswered && m_shown.row > 0;
    m_shownByStep = false;
    m_awaiting = false;
    if (!expose)
        return;
    try {
        // Counts are refreshed here only outside due-first order; there, stepDueFirst emits them
        // on its next step.
        if (m_review.expose(m_shown.word, m_shown.row) && !dueFirst())
            refreshReviewCounts();
    } catch (const TarvelError &e) {
        Q_EMIT reviewNotLogged(errorText(e));
    }
}

bool StudySession::answerShown(srs::Grade grade)
{
    const bool levelFollows = dueFirst();
    // A second answer to one showing, or an answer while no word is shown, records nothing. It
    // still reports whether the level follows the reviews, so callers skip their own +1.
    if (m_shown.row <= 0 || m_shown.word.trimmed().isEmpty() || m_shownAnswered)
        return levelFollows;
    ensureReviews();
    m_shownAnswered = true;
    try {
        m_review.answer(m_shown.word, m_shown.row, grade);
    } catch (const TarvelError &e) {
        Q_EMIT reviewNotLogged(errorText(e));
    }
    if (m_awaiting) {
        m_awaiting = false;
        Q_EMIT answerAwaited(false);
    }
    Q_EMIT answered(m_shown.word.trimmed(), grade);
    if (levelFollows) {
        // Other tools read the level column: it counts the passing answers.
        if (const srs::CardState *card = m_review.cards().find(m_shown.word))
            setShownLevel(card->level());
    }
    refreshReviewCounts();
    return levelFollows;
}

void StudySession::answer(srs::Grade grade)
{
    const bool first = !m_shownAnswered;
    // The +1 applies only to the first passing answer of a showing outside due-first order: two
    // passing answers to one showing raise the level once.
    if (!answerShown(grade) && first && srs::isPassing(grade) && m_level < kLevelMax && m_shown.row > 0)
        setShownLevel(m_level + 1);
}

} // namespace tarvel::study
