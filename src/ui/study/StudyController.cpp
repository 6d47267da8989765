/*
 * Runs the recitation player between the plan and display pages. Pressing Run on the plan starts
 * the 1 ms run switch, and on each of its ticks the player decides whether to arm the step timer.
 * Each step reads the plan's inputs, asks the player for a row, puts that row's texts on the
 * display and reports progress through statusText. Actions that can throw run inside
 * dialogs::guarded over the display page. Level marks go into the word table and, when a book
 * session is set, straight into its log.
 */
#include "ui/study/StudyController.h"

#include "core/app/AppContext.h"
#include "core/app/TarvelError.h"
#include "core/study/BookSession.h"
#include "core/study/DisplayText.h"
#include "core/words/WordTable.h"
#include "ui/app/Dialogs.h"
#include "ui/study/DisplayPage.h"
#include "ui/study/PlanPage.h"
#include "ui/widgets/TrackBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTimer>

namespace tarvel {

namespace {

int drawRow(int lo, int hi)
{
    // Returns a uniform row in lo..hi inclusive; bounded excludes its upper end, hence the +1, so
    // lo 1 and hi 5 draw from 1 to 5.
    return static_cast<int>(QRandomGenerator::global()->bounded(static_cast<qint64>(lo),
                                                                static_cast<qint64>(hi) + 1));
}

} // namespace

StudyController::StudyController(AppContext &ctx, WordTable &table, PlanPage &plan, DisplayPage &display,
                                 QObject *parent, study::RecitationPlayer::Random random)
    : QObject(parent), m_ctx(ctx), m_table(table), m_plan(plan), m_display(display),
      m_player(random ? std::move(random) : study::RecitationPlayer::Random(drawRow)),
      m_jianGe(new QTimer(this)), m_run(new QTimer(this))
{
    m_jianGe->setObjectName(QStringLiteral("Timer_JianGe"));
    m_jianGe->setInterval(1);
    m_run->setObjectName(QStringLiteral("TimerRun"));
    m_run->setInterval(m_player.interval());
    connect(m_jianGe, &QTimer::timeout, this, [this] { Timer_JianGeTimer(); });
    connect(m_run, &QTimer::timeout, this, [this] { TimerRunTimer(); });

    connect(&m_display, &DisplayPage::levelChangedByUser, this, [this](int v) { TrackBarLevelChange(v); });
    connect(m_display.TrackBarSpeed(), &QSlider::valueChanged, this, [this](int v) { TrackBarSpeedChange(v); });
    connect(&m_display, &DisplayPage::clicked, this, [this] { DisplayScreenClick(); });
    connect(&m_display, &DisplayPage::doubleClicked, this, &StudyController::fullScreenToggleRequested);
    connect(m_plan.ButtonRun(), &QPushButton::clicked, this, [this] { tbPlayClick(); });
}

void StudyController::status(int panel, const QString &text)
{
    Q_EMIT statusText(panel, text);
}

bool StudyController::isRunning() const
{
    // Running depends on the run switch alone; the step timer is off between steps even while
    // running.
    return m_jianGe->isActive();
}

void StudyController::syncSpeedSlider()
{
    // The display's speed slider mirrors the plan's; its own change handler
    // must not write the intermediate positions of this copy back.
    m_syncingSpeed = true;
    TrackBar *target = m_display.TrackBarSpeed();
    const TrackBar *speed = m_plan.Speed();
    target->setRange(speed->minimum(), speed->maximum());
    target->setFrequency(speed->frequency());
    target->setSingleStep(speed->singleStep());
    target->setValue(speed->value());
    m_syncingSpeed = false;
}

void StudyController::tbPlayClick()
{
    dialogs::guarded(&m_display, [this] {
        // When play refuses the plan's start and end positions, the timers stay off and only the
        // status panel reports it.
        if (!m_player.play(m_plan.start_Pos()->value(), m_plan.End01()->value())) {
            status(1, m_ctx.messageText(QStringLiteral("306"), QStringLiteral(u"数量为 0，无法浏览")));
            return;
        }
        Q_EMIT playStarted();
        Q_EMIT pageRequested(Page::Display);
        // The run switch starts after the display page is requested; the display controls are
        // copied from the plan last.
        m_jianGe->start();
        status(0, m_plan.choosedic()->currentText());
        status(1, m_ctx.messageText(QStringLiteral("301"), QStringLiteral(u"自动浏览")));
        SetControlSyc();
    });
}

void StudyController::tbPauseClick()
{
    m_player.pause();
    m_jianGe->stop();
    status(1, m_ctx.messageText(QStringLiteral("302"), QStringLiteral(u"暂停")));
}

void StudyController::pauseIfRunning()
{
    if (isRunning())
        tbPauseClick();
}

void StudyController::Timer_JianGeTimer()
{
    // The player decides on each tick whether a step is due; the step timer is then armed with the
    // player's current interval.
    if (m_player.jianGeTick()) {
        m_run->setInterval(m_player.interval());
        m_run->start();
    }
}

void StudyController::TimerRunTimer()
{
    // The step timer is disarmed whatever happens, so that an error is not
    // repeated at every tick.
    struct Disarm {
        QTimer *timer;
        ~Disarm() { timer->stop(); }
    } disarm{m_run};
    dialogs::guarded(&m_display, [this] {
        const study::StepInputs in = m_plan.stepInputs();
        // Synced before the step, so the speed that the status line reads from the display slider
        // matches the plan.
        syncSpeedSlider();
        const study::StepResult r = m_player.step(in, m_table);
        m_display.setLevelByProgram(r.filterLevel);
        if (r.shownRow > 0) {
            status(2, study::positionStatus(r.shownRow, in.quantityMax));
            status(4, study::speedLevelStatus(m_ctx.messageText(QStringLiteral("303")),
                                              m_display.TrackBarSpeed()->value(),
                                              m_ctx.messageText(QStringLiteral("304")),
                                              m_ctx.messageText(QStringLiteral("305")),
                                              m_display.TrackBarLevel()->value()));
            SetActiveRow(r.shownRow);
            m_display.SetWordDisplayStatus(m_plan.Speed()->value());
        } else {
            // No row of the book passes the level filter from here on.
            status(2, m_ctx.messageText(QStringLiteral("307"), QStringLiteral(u"没有该级别的单词")));
        }
        if (r.advanced)
            status(3, m_plan.orderCaption());
        // The plan's start position follows the player, so a later play or bookChanged resumes
        // from there.
        m_plan.start_Pos()->setValue(r.startPosition);
        m_run->setInterval(r.nextInterval);
    });
}

void StudyController::SetActiveRow(int row)
{
    // A row outside the table still produces wordShown, with rowShown false and the word the
    // labels already hold.
    const bool inTable = row >= m_table.minRow() && row <= m_table.maxRow();
    if (inTable) {
        // Indexed 1..4 to match the table's columns, leaving element 0 unused; column 4 holds the
        // level text.
        QString cells[5];
        for (int col = 1; col <= 4; ++col) {
            m_table.setActiveCell(row, col);
            cells[col] = m_table.activeText();
        }
        m_display.writeRowTexts(cells[1], cells[2], cells[3]);
        m_display.setLevelByProgram(study::rowLevel(cells[4], m_plan.wordLevel()->currentText()));
        m_shownRow = row;
        // The row and word are kept so that TrackBarLevelChange can check that the table still
        // holds this word at this row.
        m_shownWord = cells[1];
        Q_EMIT rowHighlighted(row);
    }
    WordShown shown;
    shown.row = row;
    shown.rowShown = inTable;
    // Read from the display label rather than cells[1], so a row outside the table reports the
    // word still on display.
    shown.word = m_display.StandWinEnu()->text();
    const speech::SpeechPlan voice = m_plan.speechPlan();
    shown.speak = voice.tts;
    shown.recordedFirst = voice.trueVoice;
    shown.times = voice.times;
    Q_EMIT wordShown(shown);
}

void StudyController::showByCommand(int row)
{
    dialogs::guarded(&m_display, [&] {
        SetActiveRow(row);
        // Manual moves also set the plan's start position, so play resumes from the row reached.
        m_plan.start_Pos()->setValue(row);
        status(2, study::rowStatus(row));
    });
}

void StudyController::tbNextClick()
{
    showByCommand(m_player.next());
}

void StudyController::tbPreClick()
{
    showByCommand(m_player.previous());
}

void StudyController::TBFirstClick()
{
    showByCommand(m_player.first());
}

void StudyController::SetControlSyc()
{
    m_display.HideWinEnu()->setChecked(m_plan.blnHideEng()->isChecked());
    m_display.HideYinbiao()->setChecked(m_plan.blnHideYinBiao()->isChecked());
    m_display.HideShiYi()->setChecked(m_plan.blnHideShiyi()->isChecked());
    syncSpeedSlider();
    m_display.setLevelByProgram(study::filterLevel(m_plan.wordLevel()->currentText()));
    m_display.blnFayin()->setChecked(m_plan.blnTTS()->isChecked());
    m_display.blnHuanChu()->setChecked(m_plan.blnShiYiHuanChu()->isChecked());
}

void StudyController::TrackBarLevelChange(int level)
{
    // Only the word on display takes the level, and only while the table
    // still holds it there (another book may have been loaded since).
    if (m_shownRow < m_table.minRow() || m_shownRow > m_table.maxRow())
        return;
    if (m_table.text(m_shownRow, 1) != m_shownWord)
        return;
    // The level goes into column 4 first, so it stays in the table when no book is set or the book
    // log fails.
    m_table.setText(m_shownRow, 4, QString::number(level));
    if (!m_book)
        return;
    try {
        m_book->mark(m_shownRow, m_shownWord, level);
    } catch (const TarvelError &e) {
        // The level is in the table and goes into the book at its next save;
        // until then a crash would cost it.
        const QString text = m_ctx.messageText(
            QStringLiteral("309"), QStringLiteral(u"未能把标记写入学习记录（%1）；它将在下次保存词库时写入词库。"));
        dialogs::error(&m_display, text.arg(e.text()));
    }
}

void StudyController::bookChanged()
{
    // Resetting the shown row and word keeps a later slider change from marking a row of the new
    // book.
    m_shownRow = 0;
    m_shownWord.clear();
    m_display.showBlank();
    // A stopped player stays stopped; a running one is started again from the plan's start and
    // end.
    if (isRunning())
        m_player.play(m_plan.start_Pos()->value(), m_plan.End01()->value());
}

void StudyController::TrackBarSpeedChange(int speed)
{
    // Changes made by syncSpeedSlider are ignored, so only the user's moves on the display slider
    // reach the plan.
    if (!m_syncingSpeed)
        m_plan.Speed()->setValue(speed);
}

void StudyController::DisplayScreenClick()
{
    dialogs::guarded(&m_display, [this] {
        // The labels carry blanks for the layout; the record gets the texts.
        const QString word = m_display.StandWinEnu()->text().trimmed();
        if (word.isEmpty())
            return;
        TrackBar *level = m_display.TrackBarLevel();
        // At the slider's maximum, setValue clamps and the level stays the same, but the word is
        // still recorded.
        level->setValue(level->value() + 1); // reported as the user's change
        if (!m_record)
            return;
        const int count = m_record(word, m_display.StandWinYinBiao()->text().trimmed(),
                                                   m_display.StandWinShiYi()->text().trimmed());
        // A negative count means nothing was recorded, and the status bar is left as it was.
        if (count >= 0) {
            const QString text = m_ctx.messageText(QStringLiteral("308"), QStringLiteral(u"已将 %1 记入生词本（次数：%2）"));
            status(5, text.arg(word, QString::number(count)));
        }
    });
}

} // namespace tarvel
