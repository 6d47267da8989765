#pragma once

#include "core/study/RecitationPlayer.h"
#include "ui/frame/Page.h"

#include <QObject>
#include <QString>

#include <functional>

class QTimer;

namespace tarvel {

class AppContext;
class DisplayPage;
namespace study {
class BookSession;
}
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

// The recitation player on the plan and display pages: owns the run switch
// Timer_JianGe and the step timer TimerRun and handles the player's commands.
class StudyController : public QObject {
    Q_OBJECT
public:
    StudyController(AppContext &ctx, WordTable &table, PlanPage &plan, DisplayPage &display,
                    QObject *parent = nullptr, study::RecitationPlayer::Random random = {});

    // Records the shown word in the user dictionary; returns its count as
    // now recorded, or -1 when nothing was recorded. Unset: nothing is recorded.
    using UserDicRecorder = std::function<int(const QString &word, const QString &yinbiao, const QString &shiyi)>;
    void setUserDicRecorder(UserDicRecorder recorder) { m_record = std::move(recorder); }
    // Where the marks of the shown word go the moment they are made. Unset:
    // they stay in the word table until it is saved.
    void setBookSession(study::BookSession *book) { m_book = book; }

    void tbPlayClick();
    void tbPauseClick();
    // Pauses a running player; a stopped one is left alone.
    void pauseIfRunning();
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
    // The user's change of the level slider: written into the shown row and
    // into the book's study log.
    void TrackBarLevelChange(int level);
    // Another book was loaded: the word on display was the old book's, and
    // a running player takes up its groups from the plan's place in the new
    // book.
    void bookChanged();
    void TrackBarSpeedChange(int speed);

    // Running: the run switch is on.
    bool isRunning() const;
    // The row whose texts are on display; 0 before any.
    int shownRow() const { return m_shownRow; }
    const study::RecitationPlayer &player() const { return m_player; }

    QTimer *Timer_JianGe() const { return m_jianGe; }
    QTimer *TimerRun() const { return m_run; }

Q_SIGNALS:
    // A text for a panel of the status bar.
    void statusText(int panel, const QString &text);
    // Play was pressed: the display page is wanted.
    void pageRequested(tarvel::Page page);
    // The row shown now, for the word table's grid.
    void rowHighlighted(int row);
    // A row was put on display (or asked for outside the table).
    void wordShown(const tarvel::WordShown &shown);
    // Play was pressed: speech starts a new count.
    void playStarted();
    // Double-click on the display.
    void fullScreenToggleRequested();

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
    UserDicRecorder m_record;
    study::BookSession *m_book = nullptr;
};

} // namespace tarvel
