#pragma once

#include "core/speech/RepeatTimer.h"
#include "core/study/StudyPlan.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tarvel {

class AppContext;
class Asker;
namespace study {
class StudySession;
}
class IniFile;
class SpinEdit;
class TrackBar;

// The study plan page: a view of the session's plan. Every change the
// learner makes goes into the session at once; the apply button and the exit
// store the plan in [Plan] of the plan file.
class PlanPage : public QWidget {
    Q_OBJECT
public:
    PlanPage(AppContext &ctx, Asker &asker, study::StudySession &session, QWidget *parent = nullptr);

    // The book chooser's names from [FileName] and the speak-times box's
    // choices from [TTSTimes] of Setup.ini.
    void fillChoosers(const IniFile &setup);
    // The plan as stored in the plan file, with its book's name.
    void loadPlan();
    // Stores the session's plan, its book and the place in the book.
    void savePlan();

    // After a catalogue change or a book load: the book chooser's names and
    // the level list (each keeping its text).
    void setBookNames(const QStringList &names);
    QStringList bookNames() const;
    void setLevels(const QStringList &levels);
    // The chooser names the session's book again, whatever was typed in it.
    void showBookName();
    // The caption of an order's button; empty for none.
    QString orderCaption(study::Order order) const;

Q_SIGNALS:
    // The user picked or typed a name in the book chooser.
    void bookChosenByUser(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Puts the pass-count box into the gap of its radio button's caption.
    void placeDisplayTimes();
    void buildControls();
    void connectControls();
    void showPlan();
    void showBounds();
    // One change of the learner's to the session's plan.
    void edit(const std::function<void(study::StudyPlan &)> &change);
    void checkOrder(study::Order order);

    AppContext &m_ctx;
    Asker &m_asker;
    study::StudySession &m_session;
    // Set while the controls are being set from the session: their change
    // signals are no changes of the learner's.
    bool m_showing = false;
    // The book name last shown: the chooser keeps what the learner types
    // until the session names another book.
    QString m_shownBook;
    QComboBox *m_bookChooser = nullptr;
    QComboBox *m_wordLevel = nullptr;
    QRadioButton *m_defaultOrder = nullptr;
    QRadioButton *m_decOrder = nullptr;
    QRadioButton *m_randomOrder = nullptr;
    QRadioButton *m_dueFirst = nullptr;
    QCheckBox *m_recallMode = nullptr;
    QSpinBox *m_newWords = nullptr;
    QSpinBox *m_retention = nullptr;
    QRadioButton *m_allScope = nullptr;
    QRadioButton *m_defNums = nullptr;
    TrackBar *m_end01 = nullptr;
    SpinEdit *m_spinEnd = nullptr;
    TrackBar *m_startPos = nullptr;
    SpinEdit *m_spinStart = nullptr;
    TrackBar *m_speed = nullptr;
    SpinEdit *m_spinSpeed = nullptr;
    QRadioButton *m_tts = nullptr;
    QRadioButton *m_noVoice = nullptr;
    QGroupBox *m_groupTts = nullptr;
    QRadioButton *m_tv = nullptr;
    QRadioButton *m_mv = nullptr;
    QComboBox *m_ttsTimes = nullptr;
    QRadioButton *m_modeFirst = nullptr;
    QRadioButton *m_modeSecond = nullptr;
    QRadioButton *m_modeDef = nullptr;
    QCheckBox *m_hideEng = nullptr;
    QCheckBox *m_hideYinBiao = nullptr;
    QCheckBox *m_hideShiyi = nullptr;
    QCheckBox *m_huanChu = nullptr;
    QRadioButton *m_autoReplay = nullptr;
    QRadioButton *m_replayAfter = nullptr;
    SpinEdit *m_spinDisplayTimes = nullptr;
    QPushButton *m_run = nullptr;
    QPushButton *m_apply = nullptr;
};

// The voice options of a plan: blnTTS, Bln_TV, bln_MV and TTSTimes.
speech::SpeechPlan speechPlanOf(const study::StudyPlan &plan);

} // namespace tarvel
