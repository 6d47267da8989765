#pragma once

#include "core/study/RecitationPlayer.h"

#include <QObject>
#include <QString>

#include <functional>

class QTimer;
class QWidget;

namespace tarvel {

class AppContext;
class DisplayPage;
class PlanPage;
class WordTable;

// What the speech output needs when a row has been put on display.
struct WordShown {
    int row = 0;           // the row asked for; may lie outside the table
    bool rowShown = false; // false: nothing new was shown, the labels keep the last word
    QString word;          // text of StandWinEnu now, with its trailing blanks
    bool speak = false;    // the plan's blnTTS
    bool recordedFirst = false; // the plan's Bln_TV: recorded voice first
    QString times;         // the plan's TTSTimes text
};

// Calls out of the study pages into the rest of the main window; each may
// be left unset.
struct StudyHooks {
    std::function<void(int panel, const QString &text)> setStatusText;
    // Shows the display page (the navigation's display header).
    std::function<void()> showDisplayPage;
    // Highlights a row of the word table's grid.
    std::function<void(int row)> highlightRow;
    // Records the shown word in the user dictionary; returns its count as
    // now recorded, or -1 when nothing was recorded.
    std::function<int(const QString &word, const QString &yinbiao, const QString &shiyi)> addSearchToUserDic;
    // A row was put on display: speech starts its repeat timer when `speak`.
    std::function<void(const WordShown &)> wordShown;
    // Play was pressed: speech resets its counter.
    std::function<void()> playStarted;
    // Double-click on the display: toggles full screen.
    std::function<void()> toggleFullScreen;
};

// The recitation player on the plan and display pages: owns the run switch
// Timer_JianGe and the step timer TimerRun and handles the player's commands.
class StudyController : public QObject {
    Q_OBJECT
public:
    StudyController(AppContext &ctx, WordTable &table, PlanPage &plan, DisplayPage &display,
                    QObject *parent = nullptr, study::RecitationPlayer::Random random = {});

    StudyHooks hooks;

    void tbPlayClick();
    void tbPauseClick();
    void tbPreClick();
    void tbNextClick();
    void TBFirstClick();
    void Timer_JianGeTimer();
    void TimerRunTimer();

    void SetActiveRow(int row);
    void SetControlSyc();
    // Click on the display, and a tap of the Alt key: raises the shown
    // word's level and records the word, its phonetic and definition
    // (without the display's padding) in the user dictionary, then says so
    // in the status bar. Nothing happens while no word is shown.
    void DisplayScreenClick();
    // The user's change of the level slider: written into the shown row.
    void TrackBarLevelChange(int level);
    void TrackBarSpeedChange(int speed);

    // Running: the run switch is on.
    bool isRunning() const;
    // The row whose texts are on display; 0 before any.
    int shownRow() const { return m_shownRow; }
    const study::RecitationPlayer &player() const { return m_player; }

    QTimer *Timer_JianGe() const { return m_jianGe; }
    QTimer *TimerRun() const { return m_run; }

    // Binds the main window's player controls found by object name (tool
    // buttons, mini window buttons, pop-up menu items, the font button).
    void connectControls(QObject *root);

private:
    void status(int panel, const QString &text);
    void showByCommand(int row);
    void syncSpeedSlider();

    AppContext &m_ctx;
    WordTable &m_table;
    PlanPage &m_plan;
    DisplayPage &m_display;
    study::RecitationPlayer m_player;
    QTimer *m_jianGe;
    QTimer *m_run;
    int m_shownRow = 0;
    QString m_shownWord;
    bool m_syncingSpeed = false;
};

} // namespace tarvel
