/*
 * Schedules fits of the review weights to the session's history. Each reviewCounts signal calls
 * fitIfDue, which launches a low-priority QThread that fills a shared FitResult. The thread's
 * finished signal runs finish on this object's thread. finish adopts and stores the fitted weights
 * only when the fit reports them better.
 */
#include "ui/study/ReviewTrainer.h"

#include "core/base/AppContext.h"
#include "core/base/IniFile.h"
#include "core/base/TarvelError.h"
#include "core/study/ReviewKeys.h"
#include "core/study/StudySession.h"

#include <QThread>

#include <algorithm>

namespace tarvel {

ReviewTrainer::ReviewTrainer(AppContext &ctx, study::StudySession &session, QObject *parent)
    : QObject(parent), m_ctx(ctx), m_session(session)
{
    connect(&m_session, &study::StudySession::reviewCounts, this, [this] { fitIfDue(); });
}

ReviewTrainer::~ReviewTrainer()
{
    // The worker holds only its own copies; it is waited for, not cut off.
    if (m_thread)
        m_thread->wait();
}

void ReviewTrainer::loadWeights()
{
    const QString text = keys::kReviewWeights.read(m_ctx.planIni());
    // When the stored text does not parse, the session's weights are left as they are.
    if (const auto weights = srs::FsrsParameters::fromText(text))
        m_session.setReviewWeights(*weights);
}

bool ReviewTrainer::fitIfDue()
{
    if (m_thread)
        return false;
    const study::ReviewSession &review = m_session.review();
    const auto &events = review.events();
    const int answers =
        static_cast<int>(std::count_if(events.begin(), events.end(), [](const auto &e) { return e.isAnswer(); }));
    const bool sameLog = review.logPath() == m_fittedLog;
    // A different log path forces a fit whatever the count. On the same log, with 250 answers at
    // the last fit, another fit is tried only at 350.
    if (sameLog && answers < m_fittedAnswers + kAnswersBetweenFits)
        return false;
    std::vector<srs::TrainingHistory> histories = srs::trainingHistories(events, review.cards().clock());
    // The log and count are recorded before the size check, so a history too small to fit is not
    // rebuilt until 100 more answers arrive.
    m_fittedLog = review.logPath();
    m_fittedAnswers = answers;
    // Below the optimiser's least number of items nothing would be fitted.
    if (srs::trainingItems(histories) < 8)
        return false;
    auto result = std::make_shared<srs::FitResult>();
    m_result = result;
    const srs::FsrsParameters inUse = review.weights();
    // The lambda captures its own copies of the histories and the weights, and shares only the
    // result pointer, so the worker touches no member.
    m_thread = QThread::create([result, histories = std::move(histories), inUse] {
        *result = srs::fitParameters(histories, inUse);
    });
    m_thread->setObjectName(QStringLiteral("ReviewFit"));
    connect(m_thread, &QThread::finished, this, &ReviewTrainer::finish);
    m_thread->start(QThread::LowPriority);
    return true;
}

void ReviewTrainer::finish()
{
    m_thread->deleteLater();
    m_thread = nullptr;
    // Copied out of the shared result; the worker has returned before finished is emitted.
    const srs::FitResult result = *m_result;
    const bool adopt = result.better && result.scope != srs::FitResult::Scope::None;
    if (adopt) {
        m_session.setReviewWeights(result.fitted);
        try {
            keys::kReviewWeights.write(m_ctx.planIni(), result.fitted.toText());
        } catch (const TarvelError &e) {
            // In use until the program ends; fitted again at the next start.
            Q_EMIT statusText(e.text(m_ctx.language()));
        }
        Q_EMIT statusText(m_ctx.messageText(QStringLiteral("336"))
                              .arg(QString::number(result.logLossInUse, 'f', 3),
                                   QString::number(result.logLossFitted, 'f', 3)));
    }
    Q_EMIT fitFinished(adopt);
}

} // namespace tarvel
