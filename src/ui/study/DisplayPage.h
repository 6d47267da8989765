#pragma once

#include "ui/study/MiniTexts.h"
#include "ui/base/Appearance.h"

#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QTimer;

namespace tarvel {

class AppContext;
class Asker;
namespace study {
class StudySession;
struct ShownWord;
}
class TrackBar;

// The word display page, a view of the session's shown word: the display
// panel with the word over the control strip with the live display options
// and the speed and level sliders. A click on the word marks it; what the
// mini window's labels are to show of it is told through miniTextsChanged.
class DisplayPage : public QWidget {
    Q_OBJECT
public:
    DisplayPage(AppContext &ctx, Asker &asker, study::StudySession &session, QWidget *parent = nullptr);

    // The word and the definition as the labels show them (with their
    // padding and capitals).
    QString wordText() const;
    QString definitionText() const;
    QFont phoneticFont() const;
    const MiniTexts &miniTexts() const { return m_mini; }

    // The font button: the word and the definition grow by ten points, or
    // back to their stored sizes once they fill the panel.
    void toggleLargeFont();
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

    // The pointer over the display panel leaves this much of the page to
    // the control strip; over the strip, the display takes six sevenths.
    void setControlStripHeight(int height) { m_controlStripHeight = height; }

Q_SIGNALS:
    // Double-click on the display panel or one of its labels.
    void doubleClicked();
    // The mini window's share of the display changed.
    void miniTextsChanged(const tarvel::MiniTexts &texts);
    // The pointer moved over the display panel, to pos in it.
    void pointerMoved(const QPoint &pos);
    // The display panel's context menu, at a global position.
    void contextMenuRequested(const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showWord(const study::ShownWord &shown);
    // Writes the texts of one row (word, phonetic, definition) into the
    // labels and the mini texts, with their padding, and makes the standard
    // phonetic and definition labels visible.
    void writeRowTexts(const QString &word, const QString &phonetic, const QString &definition);
    // Sets the labels and the mini texts to the given texts as they stand.
    void writeTexts(const QString &english, const QString &phonetic, const QString &definition);
    // No word: the blank texts of the start-up.
    void showBlank();
    void wrapWideLabels();
    // Applies the show, capitals and delayed-definition options; speed is
    // the time per word in ms.
    void applyShowOptions(int speed);
    void showDelayedDefinition();
    void holdDefinition(bool hold);
    void showOptions();
    void showSpeed();
    // Moves the level slider without it counting as the user's change.
    void setLevelByProgram(int level);
    void setLabelText(QLabel *label, const QString &text);
    void layoutPanels();
    // The pointer came onto the control strip: after a short wait the
    // display takes six sevenths of the page again.
    void pointerOverControls();

    AppContext &m_ctx;
    Asker &m_asker;
    study::StudySession &m_session;
    QFrame *m_screen = nullptr;
    QWidget *m_control = nullptr;
    int m_displayHeight = -1; // below 0: six sevenths of the page
    int m_controlStripHeight = 16;
    bool m_waitingOverControls = false;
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
    QTimer *m_definitionDelay = nullptr;
    // Set while the controls are being set from the session.
    bool m_showing = false;
    bool m_doubleClicked = false; // the next left release ends a double-click
    bool m_holding = false;       // the definition waits for an answer
};

} // namespace tarvel
