#pragma once

#include <QWidget>

class QPushButton;

namespace tarvel {

class Asker;

namespace study {
class StudySession;
}

// The learner's answers to the shown word: 认识 (Good), 模糊 (Hard) and
// 不认识 (Again), and the keys 1–3 for them and 4 for Easy. The keys work
// while these buttons are on screen in the active window and no text box
// has the focus.
class AnswerButtons : public QWidget {
    Q_OBJECT
public:
    // compact: small buttons for the strip.
    AnswerButtons(study::StudySession &session, Asker &asker, bool compact, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showState();

    study::StudySession &m_session;
    Asker &m_asker;
    QPushButton *m_good = nullptr;
    QPushButton *m_hard = nullptr;
    QPushButton *m_again = nullptr;
};

} // namespace tarvel
