#pragma once

#include "core/study/BookSession.h"
#include "core/study/RecitationPlayer.h"
#include "core/study/ReviewSession.h"
#include "core/study/StudyPlan.h"

#include <QObject>
#include <QString>

#include <functional>

namespace tarvel {

class LanguageFile;
class TarvelError;
class WordTable;

namespace study {

// The form the main window takes.
enum class DisplayMode {
    Standard = 0,    // the whole window
    Mini = 1,        // the thin strip
    WindowTitle = 2, // minimized; the shown word goes into the caption of the window in front
};

// Bounds of one of the plan's numbers, as its slider shows them. A minimum
// above the maximum and a maximum below the minimum are ignored.
struct PlanRange {
    int minimum = 0;
    int maximum = 0;
    int step = 1;

    void setMinimum(int value);
    void setMaximum(int value);
    int clamp(int value) const;
    bool operator==(const PlanRange &) const = default;
};

struct PlanBounds {
    PlanRange start;    // From01
    PlanRange quantity; // End01
    PlanRange speed;    // Speed, in ms
    bool operator==(const PlanBounds &) const = default;
};

// What the display shows of the shown word: the live copies of the plan's
// show options, which play takes from the plan and the display changes.
struct DisplayOptions {
    bool showWord = true;
    bool showPhonetic = true;
    bool showDefinition = true;
    bool capitals = false;
    bool speak = false;
    bool delayedDefinition = false;
    bool operator==(const DisplayOptions &) const = default;
};

// The word on display, as the book holds it (no padding).
struct ShownWord {
    // Why it is shown: a player step, a command (next, previous, first), the
    // book's row was rewritten, or nothing is shown any more.
    enum class Cause { Step, Command, Rewritten, Cleared };

    int row = 0; // 0: none
    QString word;
    QString phonetic;
    QString definition;
    Cause cause = Cause::Cleared;
};

// The learner's study state, one owner for every view of it: the plan and
// display pages, the strip, the tray menu and the window frame show it and
// change it only through its intents. The player's timing stays outside:
// whoever drives it calls tick() on every tick of the run switch and step()
// when an armed step falls due (see stepInterval()).
class StudySession : public QObject {
    Q_OBJECT
public:
    using Random = RecitationPlayer::Random;
    // Records a marked word in the user dictionary; returns its count as now
    // recorded, or -1 when nothing was recorded. Throws TarvelError.
    using Recorder = std::function<int(const QString &word, const QString &phonetic, const QString &definition)>;

    // random: unset draws from the system's generator.
    explicit StudySession(WordTable &table, Random random = {}, QObject *parent = nullptr);

    void setRecorder(Recorder recorder) { m_record = std::move(recorder); }
    // Where marks go the moment they are made; unset: they stay in the
    // table until it is saved.
    void setBookSession(BookSession *book) { m_book = book; }
    // The language of the error texts the session's signals carry; unset:
    // the built-in texts. The file must outlive the session.
    void setLanguage(const LanguageFile *language) { m_language = language; }

    // --- The plan ------------------------------------------------------
    const StudyPlan &plan() const { return m_plan; }
    const PlanBounds &bounds() const { return m_bounds; }
    // The loaded book's name as the learner knows it (the catalogue's name).
    const QString &bookName() const { return m_bookName; }
    // The plan as the learner changed it: kept within the bounds ("review
    // all" keeps the whole book).
    void setPlan(const StudyPlan &plan);
    // The plan as stored: the bounds grow to take its numbers as they are.
    void loadPlan(const StudyPlan &plan);
    void setBookName(const QString &name);
    // The bounds of Setup.ini's [Min_Max].
    void setRanges(const PlanRanges &ranges);
    // A book was loaded with this many rows: the start and the quantity
    // reach to its last row.
    void setBookRows(int rows);
    // The last row before the book's first blank one bounds start and
    // quantity (0: the bounds stay).
    void setUsableRows(int rows);
    // The plan's place in the loaded book.
    BookPlace place() const;
    void setPlace(const BookPlace &place);

    // --- The player ----------------------------------------------------
    bool running() const { return m_running; }
    // Starts the player from the plan's place. Refused (playRefused) when
    // the quantity is below 1.
    void play();
    // Stops arming steps; a step already armed still falls due once.
    void pause();
    void pauseIfRunning();
    // One tick of the run switch: true when a step was newly armed; it falls
    // due after stepInterval().
    bool tick();
    int stepInterval() const { return m_player.interval(); }
    // One step of the player; disarms.
    void step();
    void next();
    void previous();
    void first();
    // Another book was loaded: the shown word was the old book's, and a
    // running player takes up its groups from the plan's place in it.
    void bookChanged();
    // A row of the book was rewritten: shown again when it is on display.
    void rowRewritten(int row);
    // Puts a row on display as next and previous do, the plan's place
    // staying; a row outside the book leaves the shown word.
    void showRow(int row);

    // --- The shown word ------------------------------------------------
    const ShownWord &shown() const { return m_shown; }
    // The level the display's level slider shows.
    int shownLevel() const { return m_level; }
    // The learner set the shown word's level: into its row and the book's
    // log, while the table still holds the word there.
    void setShownLevel(int level);
    // A click on the shown word or a tap of Alt: its level goes up by one
    // and the word is recorded in the user dictionary (marked). Nothing
    // happens while no word is shown.
    void mark();
    const DisplayOptions &displayOptions() const { return m_options; }
    void setDisplayOptions(const DisplayOptions &options);

    // --- Spaced repetition (StudySessionReview.cpp) ---------------------
    // The loaded book's cards and history. Tests set its clocks here.
    ReviewSession &review() { return m_review; }
    const ReviewSession &review() const { return m_review; }
    // Reads the loaded book's review history again (after a load).
    void reloadReviews();
    // The memory model's weights fitted to the learner (the plan's
    // retention stays).
    void setReviewWeights(const srs::FsrsParameters &weights);
    // The learner's answer to the shown word: one per showing; a word shown
    // by a step and left unanswered is an exposure. A mark is a Good answer.
    void answer(srs::Grade grade);
    // In recall mode a word shown by a step waits for an answer before its
    // definition shows.
    bool awaitingAnswer() const { return m_awaiting; }
    // Tells today's due and new words of the loaded book (reviewCounts).
    void refreshReviewCounts();

    // --- The window's form ---------------------------------------------
    DisplayMode mode() const { return m_mode; }
    // The form of the window itself: the mode, or while the title display
    // runs the form the window has behind it (standard or strip).
    DisplayMode windowForm() const { return m_mode == DisplayMode::WindowTitle ? m_formBehindTitle : m_mode; }
    // Full screen is a flag of the standard window only.
    bool fullScreen() const { return m_fullScreen; }

    // Into a mode. The standard window ends the strip or the title display;
    // the strip ends full screen; the title display keeps the window's form
    // behind it and, entered again, starts over.
    void enterMode(DisplayMode mode);
    // Between the standard window and the strip; from the title display the
    // window comes back in the other form than the one behind it.
    void toggleMini();
    // The title display ends and the window comes back in its form; in the
    // other modes nothing happens.
    void endTitle();
    // Ignored outside the standard window.
    void setFullScreen(bool on);
    void toggleFullScreen() { setFullScreen(!m_fullScreen); }

Q_SIGNALS:
    void planChanged();
    void boundsChanged();
    // Each play and pause, also when it changes nothing.
    void runningChanged(bool running);
    // Play was pressed with a quantity below 1.
    void playRefused();
    void wordShown(const tarvel::study::ShownWord &shown);
    void levelShown(int level);
    // Next, previous or first asked for this row; it may lie outside the
    // book, which leaves the shown word.
    void rowAsked(int row);
    // A step found no row of the book passing the level filter.
    void nothingToShow();
    // A step moved the row by the plan's order.
    void orderFollowed(tarvel::study::Order order);
    // The word was marked and recorded with this count.
    void marked(const QString &word, int count);
    // The mark is in the table but its log line could not be written.
    void markNotLogged(const QString &error);
    void displayOptionsChanged();
    // Also when the title display starts over (now == before == WindowTitle).
    void modeChanged(tarvel::study::DisplayMode now, tarvel::study::DisplayMode before);
    void fullScreenChanged(bool on);
    // Spaced repetition: the shown word waits for an answer, or no more.
    void answerAwaited(bool waiting);
    void answered(const QString &word, tarvel::srs::Grade grade);
    void reviewCounts(int due, int fresh);
    // Due-first order found nothing to show and paused: nothing is due until
    // the day named (an invalid date: the book holds nothing more to study).
    void nothingDue(const QDate &next);
    // An answer or exposure is in the cards but not in the book's log.
    void reviewNotLogged(const QString &error);

private:
    // Spaced repetition (StudySessionReview.cpp).
    bool dueFirst() const { return orderFromValue(m_plan.order) == Order::DueFirst; }
    void ensureReviews();
    void applyRetention();
    void stepDueFirst();
    // The word leaves the display: an exposure when a step showed it and it
    // was not answered.
    void settleShowing();
    void beginShowing(bool byStep);
    // Records the answer to the shown word; true when the book's level
    // column follows the reviews (due-first order) and was set.
    bool answerShown(srs::Grade grade);

    StepInputs stepInputs() const;
    QString errorText(const TarvelError &e) const;
    void putOnDisplay(int row, ShownWord::Cause cause);
    void showByCommand(int row);
    void showLevel(int level);
    void setFrom01(int row);
    // Keeps the plan within the bounds; true when it changed.
    bool fitPlan();
    void commitBounds(const PlanBounds &before);

    WordTable &m_table;
    RecitationPlayer m_player;
    Recorder m_record;
    BookSession *m_book = nullptr;
    const LanguageFile *m_language = nullptr;

    StudyPlan m_plan;
    PlanBounds m_bounds;
    QString m_bookName;
    bool m_running = false;
    ShownWord m_shown;
    int m_level = 0;
    DisplayOptions m_options;

    ReviewSession m_review;
    bool m_shownByStep = false;
    bool m_shownAnswered = false;
    bool m_awaiting = false;

    DisplayMode m_mode = DisplayMode::Standard;
    DisplayMode m_formBehindTitle = DisplayMode::Standard;
    bool m_fullScreen = false;
};

} // namespace study
} // namespace tarvel
