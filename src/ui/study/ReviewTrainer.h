#pragma once

#include "core/srs/FsrsOptimizer.h"

#include <QObject>
#include <QString>

#include <memory>

class QThread;

namespace tarvel {

class AppContext;
namespace study {
class StudySession;
}

// Fits the memory model to the learner: the weights stored in the plan file
// go to the session at start; once a book's history holds enough answers, a
// fit runs on a worker thread, and its weights replace the ones in use (and
// are stored) only when they predict the learner's own answers better.
class ReviewTrainer : public QObject {
    Q_OBJECT
public:
    // Answers logged since the last fit before another is tried.
    static constexpr int kAnswersBetweenFits = 100;

    ReviewTrainer(AppContext &ctx, study::StudySession &session, QObject *parent = nullptr);
    ~ReviewTrainer() override;

    // The stored weights into the session.
    void loadWeights();
    // Starts a fit when the history has grown enough since the last and no
    // fit runs; true when one started.
    bool fitIfDue();
    bool fitting() const { return m_thread != nullptr; }
    // The last fit's figures; none before one ended.
    const srs::FitResult *lastResult() const { return m_thread ? nullptr : m_result.get(); }

Q_SIGNALS:
    // A fit ended; adopted: its weights are in use now.
    void fitFinished(bool adopted);
    // A status text about an adopted fit.
    void statusText(const QString &text);

private:
    void finish();

    AppContext &m_ctx;
    study::StudySession &m_session;
    QThread *m_thread = nullptr;
    std::shared_ptr<srs::FitResult> m_result;
    QString m_fittedLog;
    int m_fittedAnswers = 0;
};

} // namespace tarvel
