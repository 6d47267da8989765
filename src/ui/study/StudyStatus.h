#pragma once

#include <QObject>
#include <QString>

namespace tarvel {

class AppContext;
class PlanPage;
namespace study {
class StudySession;
}

// What the status bar says of the study session, in the texts of the
// language file: one signal per place of the bar.
class StudyStatus : public QObject {
    Q_OBJECT
public:
    // plan: the order buttons' captions.
    StudyStatus(AppContext &ctx, study::StudySession &session, const PlanPage &plan, QObject *parent = nullptr);

Q_SIGNALS:
    void book(const QString &text);
    void playerState(const QString &text);
    void position(const QString &text);
    void order(const QString &text);
    void speedAndLevel(const QString &text);
    void lastMark(const QString &text);
    // Today's due and new words of the loaded book.
    void today(const QString &text);
};

} // namespace tarvel
