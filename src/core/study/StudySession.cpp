/*
 * Keeps the learner's plan within the sliders' bounds, drives the recitation player, puts book
 * rows on display and tracks the window's form. Every change to the plan or bounds passes through
 * fitPlan, which clamps start, quantity and speed. Signals go out only when something moved,
 * except that loadPlan always emits planChanged. A shown row is read from table columns 1 to 4,
 * and settleShowing closes the old showing before beginShowing opens the new one, so each showing
 * counts once for reviews. Level changes write column 4 and, when a book session is set, go to its
 * log.
 */
#include "core/study/StudySession.h"

#include "core/base/TarvelError.h"
#include "core/study/BookSession.h"
#include "core/study/DisplayText.h"
#include "core/words/WordTable.h"

#include <QRandomGenerator>

#include <algorithm>

namespace tarvel::study {

namespace {

// Draws uniformly from lo to hi inclusive. bounded takes an exclusive upper end, so hi + 1 is
// passed in 64 bits, where INT_MAX + 1 cannot overflow.
int drawRow(int lo, int hi)
{
    return static_cast<int>(QRandomGenerator::global()->bounded(static_cast<qint64>(lo),
                                                                static_cast<qint64>(hi) + 1));
}

} // namespace

void PlanRange::setMinimum(int value)
{
    if (value <= maximum)
        minimum = value;
}

void PlanRange::setMaximum(int value)
{
    if (value >= minimum)
        maximum = value;
}

int PlanRange::clamp(int value) const
{
    // std::clamp needs lo <= hi, so the upper end is lifted to the minimum when the fields, set
    // directly, hold a maximum below it. For example, {5, 3}.clamp(1) gives 5.
    return std::clamp(value, minimum, std::max(minimum, maximum));
}

StudySession::StudySession(WordTable &table, Random random, QObject *parent)
    : QObject(parent), m_table(table), m_player(random ? std::move(random) : Random(drawRow))
{
    // The bounds before any are read: the plan's defaults fit.
    m_bounds.start = {1, std::max(1, m_plan.from01), 1};
    // std::max(1, ...) keeps each maximum at 1 or more, so a default of 0 still gives the range
    // {1, 1}.
    m_bounds.quantity = {1, std::max(1, m_plan.end01), 1};
    m_bounds.speed = {1, std::max(1, m_plan.speed), 1};
}

// --- The plan -------------------------------------------------------------

bool StudySession::fitPlan()
{
    const StudyPlan before = m_plan;
    m_plan.from01 = m_bounds.start.clamp(m_plan.from01);
    // With allScope ("review all") the quantity becomes the maximum, whatever was stored;
    // otherwise it is clamped like the other two numbers.
    m_plan.end01 = m_plan.allScope ? m_bounds.quantity.maximum : m_bounds.quantity.clamp(m_plan.end01);
    m_plan.speed = m_bounds.speed.clamp(m_plan.speed);
    // Only the three bounded numbers are compared. The result says whether fitting moved the plan,
    // not whether other fields differ.
    return !(before.from01 == m_plan.from01 && before.end01 == m_plan.end01 && before.speed == m_plan.speed);
}

void StudySession::setPlan(const StudyPlan &plan)
{
    const StudyPlan before = m_plan;
    m_plan = plan;
    // The result is not used here: the whole plan is compared with before below, which also
    // catches changes fitPlan did not make.
    fitPlan();
    applyRetention();
    if (before != m_plan)
        Q_EMIT planChanged();
}

void StudySession::commitBounds(const PlanBounds &before)
{
    const bool planMoved = fitPlan();
    if (!(before == m_bounds))
        Q_EMIT boundsChanged();
    if (planMoved)
        Q_EMIT planChanged();
}

void StudySession::loadPlan(const StudyPlan &plan)
{
    const PlanBounds before = m_bounds;
    // The stored numbers stand as they are: the bounds grow to take them.
    m_bounds.start.setMaximum(std::max(m_bounds.start.maximum, plan.from01));
    m_bounds.quantity.setMaximum(std::max(m_bounds.quantity.maximum, plan.end01));
    m_plan = plan;
    fitPlan();
    applyRetention();
    if (!(before == m_bounds))
        Q_EMIT boundsChanged();
    Q_EMIT planChanged();
}

void StudySession::setBookName(const QString &name)
{
    if (name == m_bookName)
        return;
    m_bookName = name;
    Q_EMIT planChanged();
}

void StudySession::setRanges(const PlanRanges &r)
{
    const PlanBounds before = m_bounds;
    // Either bound may lie beyond the other's old value: the minimum is set
    // again once the maximum is.
    const auto set = [](PlanRange &range, int lo, int hi, int step) {
        range.setMinimum(lo);
        range.setMaximum(hi);
        // Example: old range {1,10}, new {20,30}. The first setMinimum(20) is refused because 20
        // is above 10, setMaximum(30) succeeds, and this second call then takes 20.
        range.setMinimum(lo);
        range.step = std::max(1, step);
    };
    set(m_bounds.quantity, r.end01Min, r.end01Max, r.end01Step);
    set(m_bounds.start, r.startMin, r.startMax, r.startStep);
    set(m_bounds.speed, r.speedMin, r.speedMax, r.speedStep);
    commitBounds(before);
}

void StudySession::setBookRows(int rows)
{
    const PlanBounds before = m_bounds;
    m_bounds.quantity.setMaximum(rows);
    m_bounds.start.setMaximum(rows);
    commitBounds(before);
}

void StudySession::setUsableRows(int rows)
{
    const PlanBounds before = m_bounds;
    if (rows > 0) {
        m_bounds.quantity.setMaximum(rows);
        m_bounds.start.setMaximum(rows);
    }
    commitBounds(before);
}

BookPlace StudySession::place() const
{
    return BookPlace{m_plan.from01, m_plan.end01};
}

void StudySession::setPlace(const BookPlace &place)
{
    StudyPlan p = m_plan;
    p.from01 = place.from01;
    p.end01 = place.end01;
    setPlan(p);
}

void StudySession::setFrom01(int row)
{
    StudyPlan p = m_plan;
    p.from01 = row;
    setPlan(p);
}

// --- The player -----------------------------------------------------------

StepInputs StudySession::stepInputs() const
{
    StepInputs in;
    in.start = {m_plan.from01, m_bounds.start.minimum, m_bounds.start.maximum};
    in.quantity = m_plan.end01;
    in.quantityMax = m_bounds.quantity.maximum;
    in.speed = m_plan.speed;
    in.wordLevel = m_plan.wordLevel;
    in.autoReplay = m_plan.autoReplay;
    in.displayTimes = m_plan.displayTimes;
    in.order = orderFromValue(m_plan.order);
    return in;
}

void StudySession::play()
{
    if (!m_player.play(m_plan.from01, m_plan.end01)) {
        Q_EMIT playRefused();
        return;
    }
    m_running = true;
    Q_EMIT runningChanged(true);
    // Starts from the live options, so capitals, which the plan does not hold, keeps the display's
    // setting.
    DisplayOptions o = m_options;
    o.showWord = m_plan.hideEng;
    o.showPhonetic = m_plan.hideYinBiao;
    o.showDefinition = m_plan.hideShiyi;
    o.speak = m_plan.tts;
    o.delayedDefinition = m_plan.shiYiHuanChu;
    setDisplayOptions(o);
    showLevel(filterLevel(m_plan.wordLevel));
}

void StudySession::pause()
{
    m_player.pause();
    m_running = false;
    Q_EMIT runningChanged(false);
}

void StudySession::pauseIfRunning()
{
    if (m_running)
        pause();
}

bool StudySession::tick()
{
    return m_player.armNextStep();
}

void StudySession::step()
{
    // Settled before the step, so a word a step showed and the learner left unanswered is counted
    // as an exposure before the next word replaces it.
    settleShowing();
    if (dueFirst()) {
        stepDueFirst();
        return;
    }
    const StepInputs in = stepInputs();
    const StepResult r = m_player.step(in, m_table);
    showLevel(r.filterLevel);
    if (r.shownRow > 0)
        putOnDisplay(r.shownRow, ShownWord::Cause::Step);
    else
        Q_EMIT nothingToShow();
    if (r.advanced)
        Q_EMIT orderFollowed(in.order);
    // The player's start position becomes the plan's From01, clamped by setPlan, so the next play
    // or save continues from there.
    setFrom01(r.startPosition);
}

void StudySession::showByCommand(int row)
{
    putOnDisplay(row, ShownWord::Cause::Command);
    Q_EMIT rowAsked(row);
    setFrom01(row);
}

void StudySession::showRow(int row)
{
    putOnDisplay(row, ShownWord::Cause::Command);
}

void StudySession::next()
{
    showByCommand(m_player.next());
}

void StudySession::previous()
{
    showByCommand(m_player.previous());
}

void StudySession::first()
{
    showByCommand(m_player.first());
}

void StudySession::bookChanged()
{
    settleShowing();
    reloadReviews();
    // The cleared word has row 0 and Cause::Cleared, so answers, which need a row above 0, touch
    // nothing in the new book.
    m_shown = ShownWord{};
    Q_EMIT wordShown(m_shown);
    if (m_running)
        m_player.play(m_plan.from01, m_plan.end01);
}

void StudySession::rowRewritten(int row)
{
    if (row > 0 && row == m_shown.row)
        putOnDisplay(row, ShownWord::Cause::Rewritten);
}

void StudySession::putOnDisplay(int row, ShownWord::Cause cause)
{
    // A row outside the book shows nothing new: the last word stays.
    if (row < m_table.minRow() || row > m_table.maxRow())
        return;
    // Index 0 is unused, so cells[col] matches the table's 1-based columns: 1 word, 2 phonetic, 3
    // definition, 4 level.
    QString cells[5];
    for (int col = 1; col <= 4; ++col) {
        m_table.setActiveCell(row, col);
        cells[col] = m_table.activeText();
    }
    // A rewrite refreshes the same showing. It neither settles the old showing nor begins a new
    // one, so the answered state is kept.
    if (cause != ShownWord::Cause::Rewritten)
        settleShowing();
    m_shown = ShownWord{row, cells[1], cells[2], cells[3], cause};
    Q_EMIT wordShown(m_shown);
    // A rewritten row may carry another level: the next mark raises that one.
    showLevel(rowLevel(cells[4], m_plan.wordLevel));
    if (cause != ShownWord::Cause::Rewritten)
        beginShowing(cause == ShownWord::Cause::Step);
}

void StudySession::showLevel(int level)
{
    m_level = level;
    Q_EMIT levelShown(level);
}

// --- The shown word -------------------------------------------------------

void StudySession::setShownLevel(int level)
{
    level = std::clamp(level, kLevelMin, kLevelMax);
    showLevel(level);
    // Only the word on display takes the level, and only while the table
    // still holds it there (another book may have been loaded since).
    const int row = m_shown.row;
    if (row < m_table.minRow() || row > m_table.maxRow() || m_table.text(row, 1) != m_shown.word)
        return;
    m_table.setText(row, 4, QString::number(level));
    if (!m_book)
        return;
    try {
        m_book->mark(row, m_shown.word, level);
    } catch (const TarvelError &e) {
        // The level is in the table and goes into the book at its next save;
        // until then a crash would cost it.
        Q_EMIT markNotLogged(e.text());
    }
}

void StudySession::mark()
{
    const QString word = m_shown.word.trimmed();
    if (word.isEmpty())
        return;
    // answerShown records a Good answer. When due-first order has set the level from the card, the
    // plain +1 is skipped, so the level is not raised twice.
    if (!answerShown(srs::Grade::Good) && m_level < kLevelMax)
        setShownLevel(m_level + 1);
    if (!m_record)
        return;
    // The dictionary gets the trimmed texts. A count below 0 means nothing was recorded, and no
    // marked signal goes out; a TarvelError from the recorder propagates to the caller.
    const int count = m_record(word, m_shown.phonetic.trimmed(), m_shown.definition.trimmed());
    if (count >= 0)
        Q_EMIT marked(word, count);
}

void StudySession::setDisplayOptions(const DisplayOptions &options)
{
    if (options == m_options)
        return;
    m_options = options;
    Q_EMIT displayOptionsChanged();
}

// --- The window's form ----------------------------------------------------

void StudySession::enterMode(DisplayMode mode)
{
    const DisplayMode before = m_mode;
    if (mode == before && mode != DisplayMode::WindowTitle)
        return;
    if (mode == DisplayMode::Mini)
        setFullScreen(false);
    // The form behind the title is taken from windowForm, so entering the title display again
    // keeps the earlier form rather than WindowTitle itself.
    if (mode == DisplayMode::WindowTitle)
        m_formBehindTitle = windowForm();
    m_mode = mode;
    Q_EMIT modeChanged(mode, before);
}

void StudySession::toggleMini()
{
    enterMode(windowForm() == DisplayMode::Mini ? DisplayMode::Standard : DisplayMode::Mini);
}

void StudySession::endTitle()
{
    if (m_mode == DisplayMode::WindowTitle)
        enterMode(m_formBehindTitle);
}

void StudySession::setFullScreen(bool on)
{
    // Turning full screen on outside Standard is ignored; turning it off goes through in any mode
    // when it is on.
    if (on == m_fullScreen || (on && m_mode != DisplayMode::Standard))
        return;
    m_fullScreen = on;
    Q_EMIT fullScreenChanged(on);
}

} // namespace tarvel::study
