#pragma once

#include "core/study/RecitationPlayer.h"
#include "core/speech/RepeatTimer.h"
#include "core/study/BookSession.h"
#include "core/study/StudyPlan.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tarvel {

class AppContext;
class IniFile;
class SpinEdit;
class TrackBar;

// The study plan page: the plan lives in its controls from start-up to exit
// and is stored in [Plan] of the plan file by the apply button and at exit.
class PlanPage : public QWidget {
    Q_OBJECT
public:
    explicit PlanPage(AppContext &ctx, QWidget *parent = nullptr);

    // Start-up layout: slider and spin edit bounds from Setup.ini [Min_Max],
    // the book chooser from [FileName] and the speak-times box from [TTSTimes].
    void SetRanges(const study::PlanRanges &ranges);
    void fillChoosers(const IniFile &setup);

    void LoadStudyPlan();
    void WriteStudyPlan();
    void ButtonCancelClick();
    // After a book load: the start and quantity maxima become its row count.
    void SetBookMaxRow(int maxRow);
    // The plan's place in the loaded book: the start row and the quantity.
    // Setting it keeps both within the book's bounds; "review all" keeps
    // the whole book.
    study::BookPlace place() const;
    void setPlace(const study::BookPlace &place);

    // What a player step reads from the page.
    study::StepInputs stepInputs() const;
    // Caption of the checked order button; empty when none is.
    QString orderCaption() const;
    study::Order order() const;
    // The voice options: blnTTS, Bln_TV, bln_MV and TTSTimes.
    speech::SpeechPlan speechPlan() const;

    // After a catalogue change or a book load: the book chooser's names and
    // the level list (each keeping its text), and the last usable row, which
    // bounds the range sliders (0: the bounds stay); the whole range follows
    // the bound when chosen.
    void setBookNames(const QStringList &names);
    void setLevels(const QStringList &levels);
    void setUsableRows(int maximum);


    QComboBox *choosedic() const { return m_choosedic; }
    QComboBox *wordLevel() const { return m_wordLevel; }
    QComboBox *ttsTimes() const { return m_ttsTimes; }
    TrackBar *start_Pos() const { return m_startPos; }
    TrackBar *End01() const { return m_end01; }
    TrackBar *Speed() const { return m_speed; }
    SpinEdit *SpinEdit_start_Pos() const { return m_spinStart; }
    SpinEdit *SpinEdit_End() const { return m_spinEnd; }
    SpinEdit *SpinEdit_Speed() const { return m_spinSpeed; }
    SpinEdit *SpinEdit_DisplayTimes() const { return m_spinDisplayTimes; }
    QRadioButton *blnTTS() const { return m_tts; }
    QRadioButton *Bln_TV() const { return m_tv; }
    QCheckBox *blnHideEng() const { return m_hideEng; }
    QCheckBox *blnHideYinBiao() const { return m_hideYinBiao; }
    QCheckBox *blnHideShiyi() const { return m_hideShiyi; }
    QCheckBox *blnShiYiHuanChu() const { return m_huanChu; }
    QPushButton *ButtonRun() const { return m_run; }

    // Option handlers.
    void blnAllScopeClick();
    void blnTTSClick();
    void RadioButtonNoVoiceClick();
    void RadioButtonFirstClick();
    void RadioButtonSecondClick();
    void RadioButtonDefClick();

Q_SIGNALS:
    // The user picked or typed a name in the book chooser.
    void bookChosenByUser();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Puts the pass-count box into the gap of its radio button's caption.
    void placeDisplayTimes();
    void buildControls();
    void checkOrder(study::Order order);

    AppContext &m_ctx;
    QComboBox *m_choosedic = nullptr;
    QComboBox *m_wordLevel = nullptr;
    QRadioButton *m_defaultOrder = nullptr;
    QRadioButton *m_decOrder = nullptr;
    QRadioButton *m_randomOrder = nullptr;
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

} // namespace tarvel
