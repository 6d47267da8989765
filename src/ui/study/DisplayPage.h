#pragma once

#include "ui/study/MiniTexts.h"
#include "ui/widgets/Appearance.h"

#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QTimer;

namespace tarvel {

class AppContext;
class TrackBar;

// The word display page: the display panel with the current word over the
// control strip with the live display options and the speed and level
// sliders. What the mini window's labels are to show of it is told through
// miniTextsChanged.
class DisplayPage : public QWidget {
    Q_OBJECT
public:
    explicit DisplayPage(AppContext &ctx, QWidget *parent = nullptr);

    // Writes the texts of one row (word, phonetic, definition) into the
    // labels and the mini texts, with their padding, and makes the standard
    // phonetic and definition labels visible.
    void writeRowTexts(const QString &word, const QString &phonetic, const QString &definition);
    // Sets the labels and the mini texts to the given texts as they stand.
    void ReWriteDisplayText(const QString &english, const QString &phonetic, const QString &definition);
    // No word: the blank texts of the start-up.
    void showBlank();
    void SetFontWrap();
    // Applies the show, capitals and delayed-definition options; speed is
    // the time per word in ms.
    void SetWordDisplayStatus(int speed);
    void Timer_HuanChuTimer();
    void tBtnFontClick();
    // Puts the phonetic under the word and the definition under the phonetic.
    void stackLabels();

    // The split between the display panel and the control strip: the
    // display's height, the strip gets the rest of the page. Only space
    // inside the page moves: the page's size and minimum size never change.
    void setDisplayHeight(int height);
    int displayHeight() const { return m_displayHeight; }
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // The colours of the panels and the labels' colours and fonts; the
    // labels are stacked again for their new sizes.
    void applyAppearance(const tarvel::appearance::DisplayAppearance &a);
    appearance::DisplayAppearance currentAppearance() const;

    // Moves the level slider without it counting as the user's change.
    void setLevelByProgram(int level);

    QFrame *DisplayScreen() const { return m_screen; }
    QWidget *DisplayControl() const { return m_control; }
    QLabel *StandWinEnu() const { return m_standEnu; }
    QLabel *StandWinYinBiao() const { return m_standYinBiao; }
    QLabel *StandWinShiYi() const { return m_standShiYi; }
    const MiniTexts &miniTexts() const { return m_mini; }
    QCheckBox *HideWinEnu() const { return m_hideEnu; }
    QCheckBox *HideYinbiao() const { return m_hideYinbiao; }
    QCheckBox *HideShiYi() const { return m_hideShiYi; }
    QCheckBox *CapWinEnu() const { return m_capEnu; }
    QCheckBox *blnFayin() const { return m_fayin; }
    QCheckBox *blnHuanChu() const { return m_huanChu; }
    TrackBar *TrackBarSpeed() const { return m_speed; }
    TrackBar *TrackBarLevel() const { return m_level; }
    QTimer *Timer_HuanChu() const { return m_timerHuanChu; }

Q_SIGNALS:
    // The user moved the level slider (drag, keys, wheel).
    void levelChangedByUser(int level);
    // Click and double-click on the display panel or one of its labels.
    void clicked();
    void doubleClicked();
    // The mini window's share of the display changed.
    void miniTextsChanged(const tarvel::MiniTexts &texts);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setLabelText(QLabel *label, const QString &text);
    void layoutPanels();

    AppContext &m_ctx;
    QFrame *m_screen = nullptr;
    QWidget *m_control = nullptr;
    int m_displayHeight = -1; // below 0: six sevenths of the page
    QLabel *m_standEnu = nullptr;
    QLabel *m_standYinBiao = nullptr;
    QLabel *m_standShiYi = nullptr;
    MiniTexts m_mini;
    QCheckBox *m_hideEnu = nullptr;
    QCheckBox *m_hideYinbiao = nullptr;
    QCheckBox *m_hideShiYi = nullptr;
    QCheckBox *m_capEnu = nullptr;
    QCheckBox *m_fayin = nullptr;
    QCheckBox *m_huanChu = nullptr;
    TrackBar *m_speed = nullptr;
    TrackBar *m_level = nullptr;
    QTimer *m_timerHuanChu = nullptr;
    bool m_levelByProgram = false;
    bool m_doubleClicked = false; // the next left release ends a double-click
};

} // namespace tarvel
