/*
 * Turns the study session's signals into the status bar's texts and sends each one on through one
 * of this object's signals. Every connection is made in the constructor, with this object as the
 * context, so the connections end when it is destroyed. Most texts are the context's message
 * texts, looked up by number and filled with the session's values. The context and the plan page
 * are captured by address, so both must outlive this object.
 */
#include "ui/study/StudyStatus.h"

#include "core/base/AppContext.h"
#include "core/study/DisplayText.h"
#include "core/study/StudySession.h"
#include "ui/study/PlanPage.h"

#include <QLocale>

namespace tarvel {

StudyStatus::StudyStatus(AppContext &ctx, study::StudySession &session, const PlanPage &plan, QObject *parent)
    : QObject(parent)
{
    using study::StudySession;
    // Plain pointers, so that the lambdas below can capture them by value.
    AppContext *c = &ctx;
    StudySession *s = &session;
    // The session's error texts are shown here and in the main window.
    s->setLanguage(&ctx.language());
    // The book name is sent only when play starts; stopping changes only the player state.
    connect(s, &StudySession::runningChanged, this, [this, c, s](bool running) {
        if (running) {
            Q_EMIT book(s->bookName());
            Q_EMIT playerState(c->messageText(QStringLiteral("301")));
        } else {
            Q_EMIT playerState(c->messageText(QStringLiteral("302")));
        }
    });
    // A refused play changes only the player-state place, never the position.
    connect(s, &StudySession::playRefused, this, [this, c] {
        Q_EMIT playerState(c->messageText(QStringLiteral("306")));
    });
    // Shows the position and the speed and level together, so both places always describe the same
    // shown word.
    connect(s, &StudySession::wordShown, this, [this, c, s](const study::ShownWord &shown) {
        // Only words reached by a step update the bar; words shown for any other cause leave both
        // places as they were.
        if (shown.cause != study::ShownWord::Cause::Step)
            return;
        Q_EMIT position(study::positionStatus(shown.row, s->bounds().quantity.maximum));
        // The level the filter gives, as the display shows it before the row's own.
        Q_EMIT speedAndLevel(study::speedLevelStatus(c->messageText(QStringLiteral("303")), s->plan().speed,
                                                     c->messageText(QStringLiteral("304")),
                                                     c->messageText(QStringLiteral("305")), s->shownLevel()));
    });
    // An asked row replaces the position text, formatted from the row number alone.
    connect(s, &StudySession::rowAsked, this, [this](int row) { Q_EMIT position(study::rowStatus(row)); });
    connect(s, &StudySession::nothingToShow, this, [this, c] {
        Q_EMIT position(c->messageText(QStringLiteral("307")));
    });
    // The caption comes from the plan page, so the bar uses the same words as the order buttons.
    connect(s, &StudySession::orderFollowed, this,
            [this, p = &plan](study::Order o) { Q_EMIT order(p->orderCaption(o)); });
    // The message text takes the word as %1 and the count as %2.
    connect(s, &StudySession::marked, this, [this, c](const QString &word, int count) {
        const QString text = c->messageText(QStringLiteral("308"));
        Q_EMIT lastMark(text.arg(word, QString::number(count)));
    });
    // The chained arg calls fill the first placeholder with the due count and the next with the
    // new-word count.
    connect(s, &StudySession::reviewCounts, this, [this, c](int due, int fresh) {
        const QString text = c->messageText(QStringLiteral("330"));
        Q_EMIT today(text.arg(due).arg(fresh));
    });
    // A valid date is written in the system locale's short format; an invalid one means no next
    // date is known, and a different text is shown.
    connect(s, &StudySession::nothingDue, this, [this, c](const QDate &next) {
        if (next.isValid()) {
            const QString text = c->messageText(QStringLiteral("331"));
            Q_EMIT position(text.arg(QLocale().toString(next, QLocale::ShortFormat)));
        } else {
            Q_EMIT position(c->messageText(QStringLiteral("332")));
        }
    });
    connect(s, &StudySession::reviewNotLogged, this, [this, c](const QString &error) {
        const QString text = c->messageText(QStringLiteral("333"));
        Q_EMIT lastMark(text.arg(error));
    });
}

} // namespace tarvel
