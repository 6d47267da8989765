/*
 * Shows the three answer buttons for the shown word, either full-size with the key in the label or
 * compact, and turns each click into a graded answer to the session. A filter on the whole
 * application turns the digit keys into the same answers. Whether the buttons are enabled and bold
 * follows the session's wordShown, answerAwaited and answered signals.
 */
#include "ui/study/AnswerButtons.h"

#include "core/study/StudySession.h"
#include "ui/base/Asker.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace tarvel {

AnswerButtons::AnswerButtons(study::StudySession &session, Asker &asker, bool compact, QWidget *parent)
    : QWidget(parent), m_session(session), m_asker(asker)
{
    setObjectName(compact ? QStringLiteral("MiniAnswers") : QStringLiteral("DisplayAnswers"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // In full form the label carries its key, so 认识 with key 1 reads "认识 (1)"; the compact form
    // shows only the text and leaves the key in the tooltip.
    const auto button = [&](const char *name, const QString &text, const QString &key, srs::Grade grade) {
        auto *b = new QPushButton(compact ? text : text + QStringLiteral(" (") + key + QLatin1Char(')'), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(key);
        // With no focus policy a click does not take the focus away from whatever widget had it.
        b->setFocusPolicy(Qt::NoFocus);
        if (compact)
            b->setMaximumHeight(22);
        connect(b, &QPushButton::clicked, this,
                [this, grade] { m_asker.guarded(this, [&] { m_session.answer(grade); }); });
        row->addWidget(b);
        return b;
    };
    m_good = button(compact ? "MiniBtnKnown" : "BtnKnown", QStringLiteral(u"认识"), QStringLiteral("1"),
                    srs::Grade::Good);
    m_hard = button(compact ? "MiniBtnVague" : "BtnVague", QStringLiteral(u"模糊"), QStringLiteral("2"),
                    srs::Grade::Hard);
    m_again = button(compact ? "MiniBtnUnknown" : "BtnUnknown", QStringLiteral(u"不认识"), QStringLiteral("3"),
                     srs::Grade::Again);
    connect(&m_session, &study::StudySession::wordShown, this, &AnswerButtons::showState);
    connect(&m_session, &study::StudySession::answerAwaited, this, &AnswerButtons::showState);
    connect(&m_session, &study::StudySession::answered, this, &AnswerButtons::showState);
    // Sets the starting state, since none of the session signals may have fired yet.
    showState();
    // An application-wide filter sees every key press before the widget it is sent to, so this
    // page can answer keys while the focus is elsewhere.
    qApp->installEventFilter(this);
}

void AnswerButtons::showState()
{
    // A row of 0 or less means no word is shown, and all three buttons are disabled.
    const bool shown = m_session.shown().row > 0;
    for (QPushButton *b : {m_good, m_hard, m_again}) {
        b->setEnabled(shown);
        // The answer asked for stands out.
        QFont f = b->font();
        f.setBold(m_session.awaitingAnswer());
        b->setFont(f);
    }
}

bool AnswerButtons::eventFilter(QObject *watched, QEvent *event)
{
    // When several of these rows exist, only those visible in the active window act on keys; the
    // rest let the key through untouched.
    if (event->type() != QEvent::KeyPress || !isVisible() || !window()->isActiveWindow())
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // The keypad flag is removed so that number-pad digits count like the top-row digits, while
    // any other modifier still lets the key through.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    // Auto-repeat is ignored so that holding a key down gives a single answer.
    if (mods != Qt::NoModifier || key->key() < Qt::Key_1 || key->key() > Qt::Key_4 || key->isAutoRepeat())
        return QWidget::eventFilter(watched, event);
    // Digits typed into a box are the box's.
    QWidget *focus = QApplication::focusWidget();
    if (qobject_cast<QLineEdit *>(focus) || qobject_cast<QAbstractSpinBox *>(focus)
        || qobject_cast<QTextEdit *>(focus) || qobject_cast<QPlainTextEdit *>(focus)
        || (qobject_cast<QComboBox *>(focus) && static_cast<QComboBox *>(focus)->isEditable()))
        return QWidget::eventFilter(watched, event);
    // With no word shown the digit is left to its target.
    if (m_session.shown().row <= 0)
        return QWidget::eventFilter(watched, event);
    static constexpr srs::Grade kGrades[] = {srs::Grade::Good, srs::Grade::Hard, srs::Grade::Again,
                                             srs::Grade::Easy};
    // The key picks the grade by its offset from Key_1: 3 gives index 2, Again, and 4 gives index
    // 3, Easy, which has no button.
    const srs::Grade grade = kGrades[key->key() - Qt::Key_1];
    m_asker.guarded(this, [&] { m_session.answer(grade); });
    // Returning true consumes the key, so its target never receives it.
    return true;
}

} // namespace tarvel
