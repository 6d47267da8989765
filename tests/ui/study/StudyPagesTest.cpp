/*
 * Builds the plan page, the display page and the mini window around one study session over a
 * 25-row table, without a main window. It checks how a plan file fills the controls, how the
 * controls write the plan back, and how steps, clicks, the level slider and navigation show and
 * mark rows. The fixture's start writes an optional plan and gives each part its language texts.
 * It links the display to the mini window and replaces the recorder with one that collects
 * "word|phonetic|definition" strings. It also sends each status signal to a numbered slot and
 * keeps every shown word. Only then are ranges, choosers and the plan loaded, and the book's row
 * count set. Tests call tick and step directly instead of waiting on a timer.
 */
#include "core/base/AppContext.h"
#include "core/study/StudyPlan.h"
#include "core/study/StudySession.h"
#include "core/words/WordTable.h"
#include "support/TempDir.h"
#include "ui/support/FakeAsker.h"
#include "ui/frame/MiniWindow.h"
#include "ui/study/DisplayPage.h"
#include "ui/study/PlanPage.h"
#include "ui/study/StudyStatus.h"
#include "ui/support/Child.h"
#include "ui/base/SpinEdit.h"
#include "ui/base/TrackBar.h"
#include "ui/base/UILanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <gtest/gtest.h>

#include <map>

using namespace tarvel;

namespace {

struct StudyFixture : ::testing::Test {
    test::TempDir dir;
    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    std::unique_ptr<AppContext> ctx;
    WordTable table;
    std::unique_ptr<study::StudySession> session;
    std::unique_ptr<PlanPage> plan;
    std::unique_ptr<DisplayPage> display;
    std::unique_ptr<MiniWindow> mini;
    // Slot numbers follow the table in start: 0 book, 1 player state, 2 position, 3 order, 4 speed
    // and level, 5 last mark.
    std::map<int, QString> status;
    std::unique_ptr<StudyStatus> statusTexts;
    // Filled by the recorder set in start, one "word|phonetic|definition" string per mark.
    QStringList userDic;
    std::vector<study::ShownWord> shown;

    void SetUp() override
    {
        // Two catalogue books and two TTSTimes entries; the choosers must therefore each list two
        // items.
        dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\nCET4=CET4.KM\r\n[DicName]\r\nGRE.KM=GRE\r\nCET4.KM=CET4\r\n"
                               "[TTSTimes]\r\n1=1\r\n2=2\r\n");
        // Column 4, the level, starts empty for every row.
        for (int r = 1; r <= 25; ++r) {
            table.setText(r, 1, QString("word%1").arg(r));
            table.setText(r, 2, QString("[w%1]").arg(r));
            table.setText(r, 3, QString("def%1").arg(r));
            table.setText(r, 4, QString());
        }
    }

    // Builds the pages on the plan file as it stands and loads a 25-row book.
    void start(const QByteArray &planText = {})
    {
        // An empty planText leaves whatever plan file the directory already holds, so start()
        // reads the defaults.
        if (!planText.isEmpty())
            dir.write("StudyPlan/_DefaultPlan.ini", planText);
        ctx = std::make_unique<AppContext>(dir.path());
        session = std::make_unique<study::StudySession>(table, [](int lo, int) { return lo; });
        plan = std::make_unique<PlanPage>(*ctx, *asker, *session);
        display = std::make_unique<DisplayPage>(*ctx, *asker, *session);
        mini = std::make_unique<MiniWindow>(nullptr);
        // Built on their own: the language layer gives them their texts.
        for (QWidget *part : {static_cast<QWidget *>(plan.get()), static_cast<QWidget *>(display.get()),
                              static_cast<QWidget *>(mini.get())})
            uilanguage::applyMainWinTexts(part, ctx->language());
        QObject::connect(display.get(), &DisplayPage::miniTextsChanged, mini.get(), &MiniWindow::showTexts);
        // The recorder returns how many times that exact string has now been recorded: a second
        // mark of the same word returns 2.
        session->setRecorder([this](const QString &w, const QString &y, const QString &s) {
            userDic << (w + "|" + y + "|" + s);
            return static_cast<int>(userDic.count(userDic.back()));
        });
        statusTexts = std::make_unique<StudyStatus>(*ctx, *session, *plan);
        const std::pair<void (StudyStatus::*)(const QString &), int> places[] = {
            {&StudyStatus::book, 0},  {&StudyStatus::playerState, 1},   {&StudyStatus::position, 2},
            {&StudyStatus::order, 3}, {&StudyStatus::speedAndLevel, 4}, {&StudyStatus::lastMark, 5}};
        // panel is copied into an init-capture because a structured binding cannot be captured by
        // a lambda before C++20.
        for (const auto &[signal, panel] : places)
            QObject::connect(statusTexts.get(), signal, [this, panel = panel](const QString &t) { status[panel] = t; });
        QObject::connect(session.get(), &study::StudySession::wordShown,
                         [this](const study::ShownWord &w) { shown.push_back(w); });
        // Ranges, choosers and plan are loaded before setBookRows, which then holds the row
        // sliders within the 25 rows.
        session->setRanges(study::readPlanRanges(ctx->setupIni()));
        plan->fillChoosers(ctx->setupIni());
        plan->loadPlan();
        session->setBookRows(table.maxRow());
    }

    // Looks in the plan page first and then in the display page; a name found in neither fails the
    // test and returns null.
    template <typename T>
    T *child(const char *name)
    {
        T *w = plan->findChild<T *>(name);
        if (!w)
            w = display->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // A label of the mini window, which shows the display's word.
    QLabel *miniLabel(const char *name)
    {
        auto *label = mini->findChild<QLabel *>(name);
        EXPECT_NE(label, nullptr) << name;
        return label;
    }

    // One step as the player's clock runs it.
    int step()
    {
        // Returns the row now shown, which is 0 when the step found no row to show.
        session->tick();
        session->step();
        return session->shown().row;
    }

    // A click on the shown word.
    void clickWord() { QTest::mouseClick(child<QLabel>("StandWinEnu"), Qt::LeftButton); }
};

TEST_F(StudyFixture, EmptyPlanGivesTheDefaultControls)
{
    start();
    // With no DefaultBook the chooser shows the first catalogue entry.
    EXPECT_EQ(child<QComboBox>("choosedic")->currentText(), "GRE");
    EXPECT_TRUE(child<QRadioButton>("blnDefaultOrder")->isChecked());
    EXPECT_EQ(child<QComboBox>("WordLevel")->currentText(), "0");
    EXPECT_TRUE(child<QRadioButton>("RadioButtonDefNums")->isChecked());
    EXPECT_EQ(child<TrackBar>("start_Pos")->value(), 1);
    EXPECT_EQ(child<TrackBar>("End01")->value(), 10);
    EXPECT_EQ(child<SpinEdit>("SpinEdit_End")->value(), 10);
    // Both the slider and its spin edit start from the 5000 ms default.
    EXPECT_EQ(child<TrackBar>("Speed")->value(), 5000);
    EXPECT_EQ(child<SpinEdit>("SpinEdit_Speed")->value(), 5000);
    EXPECT_TRUE(child<QRadioButton>("RadioButtonNoVoice")->isChecked());
    EXPECT_FALSE(child<QGroupBox>("GroupBox_TTS")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>("bln_MV")->isChecked());
    EXPECT_EQ(child<QComboBox>("TTSTimes")->currentText(), "1");
    EXPECT_TRUE(child<QCheckBox>("blnHideEng")->isChecked() && child<QCheckBox>("blnHideYinBiao")->isChecked()
                && child<QCheckBox>("blnHideShiyi")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("blnShiYiHuanChu")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("RadioButtonReplayAfter")->isChecked());
    EXPECT_EQ(child<SpinEdit>("SpinEdit_DisplayTimes")->typedValue(), 1);
    EXPECT_EQ(child<QComboBox>("TTSTimes")->count(), 2);
    EXPECT_EQ(child<QComboBox>("choosedic")->count(), 2);
}

TEST_F(StudyFixture, StartBeyondTheBookDropsToItsLastRow)
{
    // From01=40 and End01=30 both lie past the 25-row book and are held at 25, with the start spin
    // edit following its slider.
    start("[Plan]\r\nFrom01=40\r\nEnd01=30\r\n");
    EXPECT_EQ(child<TrackBar>("start_Pos")->maximum(), 25);
    EXPECT_EQ(child<TrackBar>("start_Pos")->value(), 25);
    EXPECT_EQ(child<SpinEdit>("SpinEdit_start_Pos")->value(), 25);
    EXPECT_EQ(child<TrackBar>("End01")->value(), 25);
    EXPECT_EQ(child<SpinEdit>("SpinEdit_End")->maxValue(), 25);
}

TEST_F(StudyFixture, ApplyWritesThePlanAndALoadRestoresIt)
{
    start("[Plan]\r\nDefaultBook=GRE.KM\r\n");
    // Once the session names another book, the chooser follows it.
    session->setBookName("CET4"); // as the catalogue does once it loaded the book
    EXPECT_EQ(child<QComboBox>("choosedic")->currentText(), "CET4");
    child<QRadioButton>("blnDecOrder")->setChecked(true);
    child<QComboBox>("WordLevel")->setEditText("3");
    child<TrackBar>("start_Pos")->setValue(7);
    child<SpinEdit>("SpinEdit_End")->setValue(12);
    child<SpinEdit>("SpinEdit_Speed")->setValue(1500);
    child<QRadioButton>("blnTTS")->setChecked(true);
    EXPECT_TRUE(child<QGroupBox>("GroupBox_TTS")->isEnabled());
    child<QRadioButton>("Bln_TV")->setChecked(true);
    child<QComboBox>("TTSTimes")->setEditText("2");
    child<QRadioButton>("RadioButtonSecond")->setChecked(true);
    child<QRadioButton>("blnAutoReplay")->setChecked(true);
    // The display-times box keeps a negative value as typed; the reload below must return -4.
    child<SpinEdit>("SpinEdit_DisplayTimes")->setValue(-4);
    child<QCheckBox>("blnShiYiHuanChu")->setChecked(true);
    // The click on ButtonCancel is what stores the plan here, as the read-back below shows.
    child<QPushButton>("ButtonCancel")->click();

    const study::StudyPlan stored = study::readStudyPlan(ctx->planIni());
    // The stored book is the file name for CET4 from the DicName section, and blnDecOrder stores
    // order 2.
    EXPECT_EQ(stored.defaultBook, "CET4.KM");
    EXPECT_EQ(stored.order, 2);
    EXPECT_EQ(stored.end01, 12);
    EXPECT_EQ(stored.speed, 1500);
    // RadioButtonSecond cleared the hide-definition box, so hideShiyi is stored as false.
    EXPECT_FALSE(stored.hideShiyi);

    // A second context and session on the same directory reload the plan; setBookRows(25) comes
    // after loadPlan, as in start.
    AppContext again(dir.path());
    WordTable otherTable;
    study::StudySession otherSession(otherTable);
    PlanPage page(again, *asker, otherSession);
    otherSession.setRanges(study::readPlanRanges(again.setupIni()));
    page.loadPlan();
    otherSession.setBookRows(25);
    EXPECT_EQ(test::child<QComboBox>(page, "choosedic")->currentText(), "CET4");
    EXPECT_TRUE(test::child<QRadioButton>(page, "blnDecOrder")->isChecked());
    EXPECT_EQ(test::child<QComboBox>(page, "WordLevel")->currentText(), "3");
    EXPECT_EQ(test::child<TrackBar>(page, "start_Pos")->value(), 7);
    EXPECT_EQ(test::child<TrackBar>(page, "End01")->value(), 12);
    EXPECT_EQ(test::child<TrackBar>(page, "Speed")->value(), 1500);
    EXPECT_TRUE(test::child<QRadioButton>(page, "blnTTS")->isChecked());
    EXPECT_TRUE(test::child<QRadioButton>(page, "Bln_TV")->isChecked());
    EXPECT_EQ(test::child<QComboBox>(page, "TTSTimes")->currentText(), "2");
    EXPECT_TRUE(test::child<QCheckBox>(page, "blnHideEng")->isChecked());
    EXPECT_FALSE(test::child<QCheckBox>(page, "blnHideShiyi")->isChecked());
    EXPECT_TRUE(page.findChild<QRadioButton *>("blnAutoReplay")->isChecked());
    EXPECT_EQ(test::child<SpinEdit>(page, "SpinEdit_DisplayTimes")->typedValue(), -4);
    EXPECT_TRUE(test::child<QCheckBox>(page, "blnShiYiHuanChu")->isChecked());
}

TEST_F(StudyFixture, UnknownOrderAndUnknownBookSurviveAWrite)
{
    // Order=0 matches none of the three order buttons, and a book outside the catalogue shows
    // "Default Dictionary".
    start("[Plan]\r\nOrder=0\r\nDefaultBook=MINE.KM\r\n");
    for (const char *order : {"blnDefaultOrder", "blnDecOrder", "blnRandomOrder"})
        EXPECT_FALSE(child<QRadioButton>(order)->isChecked());
    EXPECT_EQ(child<QComboBox>("choosedic")->currentText(), "Default Dictionary");
    // Saving with no order button checked must keep both the unknown order and the unknown book.
    plan->savePlan();
    const study::StudyPlan stored = study::readStudyPlan(ctx->planIni());
    EXPECT_EQ(stored.order, 0);
    // "Default Dictionary" names no catalogue entry: the book stays.
    EXPECT_EQ(stored.defaultBook, "MINE.KM");
}

TEST_F(StudyFixture, SlidersAndSpinEditsKeepTheirBounds)
{
    start();
    TrackBar *end = child<TrackBar>("End01");
    SpinEdit *spin = child<SpinEdit>("SpinEdit_End");
    // A maximum below the minimum and a minimum above the maximum are both ignored, leaving the 1
    // to 25 range.
    end->setMax(0); // below the minimum: ignored
    EXPECT_EQ(end->maximum(), 25);
    end->setMin(30); // above the maximum: ignored
    EXPECT_EQ(end->minimum(), 1);
    // 99 is held at 25, and the linked spin edit follows; a spin change moves the slider back to
    // 4.
    end->setValue(99);
    EXPECT_EQ(end->value(), 25);
    EXPECT_EQ(spin->value(), 25);
    spin->setValue(4);
    EXPECT_EQ(end->value(), 4);
    // Text that is not a number reads back as 1.
    spin->findChild<QLineEdit *>()->setText("abc");
    EXPECT_EQ(spin->typedValue(), 1);
    SpinEdit *times = child<SpinEdit>("SpinEdit_DisplayTimes");
    // The display-times box keeps negative, zero and large values alike.
    for (int v : {-7, 0, 250000}) {
        times->setValue(v);
        EXPECT_EQ(times->typedValue(), v);
    }
}

TEST_F(StudyFixture, ModeButtonsSetWhatIsShown)
{
    start("[Plan]\r\nHideEng=0\r\nHideYinBiao=1\r\nHideShiyi=0\r\nblnShiYiHuanChu=1\r\n");
    // RadioButtonFirst checks both hide boxes and clears the delayed definition.
    child<QRadioButton>("RadioButtonFirst")->setChecked(true);
    EXPECT_TRUE(child<QCheckBox>("blnHideEng")->isChecked() && child<QCheckBox>("blnHideShiyi")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("blnShiYiHuanChu")->isChecked());
    child<QRadioButton>("RadioButtonSecond")->setChecked(true);
    EXPECT_FALSE(child<QCheckBox>("blnHideShiyi")->isChecked());
    child<QCheckBox>("blnShiYiHuanChu")->setChecked(true);
    // After RadioButtonDef the four boxes match the values the plan file was loaded with.
    child<QRadioButton>("RadioButtonDef")->setChecked(true);
    EXPECT_FALSE(child<QCheckBox>("blnHideEng")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("blnHideYinBiao")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("blnHideShiyi")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("blnShiYiHuanChu")->isChecked());
}

TEST_F(StudyFixture, AllScopeTakesTheBooksRowCount)
{
    // With AllScope the end slider follows the book's row count when it changes, 25 then 18.
    start("[Plan]\r\nAllScope=1\r\n");
    EXPECT_EQ(child<TrackBar>("End01")->value(), 25);
    table.setMaxRow(18);
    session->setBookRows(18);
    EXPECT_EQ(child<TrackBar>("End01")->value(), 18);
}

TEST_F(StudyFixture, StepShowsTheRowWithItsPaddedTextsAndStatus)
{
    start("[Plan]\r\nFrom01=5\r\nDisplayTimes=2\r\nSpeed=3000\r\n");
    // The language file is written after start, yet the speed text below uses its words, so it is
    // read when that text is built.
    dir.write("Lang/CHS.ini", "[Message]\r\n303=Speed\r\n304=ms\r\n305=Level\r\n");
    session->play();
    EXPECT_TRUE(session->running());
    EXPECT_EQ(status[1], QString::fromUtf8("自动浏览"));
    EXPECT_EQ(status[0], "GRE");
    EXPECT_EQ(step(), 5);
    // The texts carry trailing blanks by label: the main word three, the mini word two, each
    // phonetic two, the mini definition four and the main definition none.
    EXPECT_EQ(child<QLabel>("StandWinEnu")->text(), "word5   ");
    EXPECT_EQ(miniLabel("MiniWinEnu")->text(), "word5  ");
    EXPECT_EQ(child<QLabel>("StandWinYinBiao")->text(), "[w5]  ");
    EXPECT_EQ(miniLabel("MiniWinYinBiao")->text(), "[w5]  ");
    EXPECT_EQ(child<QLabel>("StandWinShiYi")->text(), "def5");
    EXPECT_EQ(miniLabel("MiniWinShiYi")->text(), "def5    ");
    EXPECT_EQ(status[2], "5/25");
    EXPECT_EQ(status[3], QString::fromUtf8("默认顺序"));
    EXPECT_EQ(status[4], "Speed 3000 ms, Level 0");
    // After showing row 5 the start slider already points at row 6, the next step's row.
    EXPECT_EQ(child<TrackBar>("start_Pos")->value(), 6);
    // The step interval is the plan's Speed of 3000 ms.
    EXPECT_EQ(session->stepInterval(), 3000);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].word, "word5");
    EXPECT_EQ(shown[0].row, 5);

    session->pause();
    EXPECT_FALSE(session->running());
    EXPECT_EQ(status[1], QString::fromUtf8("暂停"));
}

TEST_F(StudyFixture, NoRowOfTheFilterLevelShowsNothingAndSaysSo)
{
    // Every row is at level 5 while the plan filters on 4, so step shows row 0. No word is shown,
    // yet the position text is set and the session keeps running.
    start("[Plan]\r\nWordLevel=4\r\nDisplayTimes=2\r\n");
    for (int r = 1; r <= 25; ++r)
        table.setText(r, 4, "5");
    session->play();
    EXPECT_EQ(step(), 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(status[2].isEmpty());
    EXPECT_TRUE(session->running());
}

TEST_F(StudyFixture, PlayIsRefusedForAQuantityOfZero)
{
    // End01_Min=0 lets the end slider hold 0; play is then refused with a player-state text and no
    // error dialog.
    dir.write("Setup.ini", "[Min_Max]\r\nEnd01_Min=0\r\n");
    start("[Plan]\r\nEnd01=0\r\n");
    ASSERT_EQ(child<TrackBar>("End01")->value(), 0);
    session->play();
    EXPECT_FALSE(session->running());
    EXPECT_FALSE(status[1].isEmpty());
    EXPECT_TRUE(asker->errors.isEmpty());
}

TEST_F(StudyFixture, DisplayOptionsApplyAtEachStepButNotToNextAndPrevious)
{
    start("[Plan]\r\nHideShiyi=0\r\nHideYinBiao=0\r\nblnShiYiHuanChu=1\r\nSpeed=3000\r\nDisplayTimes=2\r\n");
    session->play();
    // CapWinEnu is checked after play, yet the next step uses it: the display options are read at
    // each step.
    child<QCheckBox>("CapWinEnu")->setChecked(true);
    step();
    EXPECT_EQ(child<QLabel>("StandWinEnu")->text(), "WORD1   ");
    EXPECT_EQ(miniLabel("MiniWinEnu")->text(), "WORD1  ");
    EXPECT_TRUE(child<QLabel>("StandWinShiYi")->isHidden());
    EXPECT_TRUE(child<QLabel>("StandWinYinBiao")->isHidden());
    EXPECT_TRUE(miniLabel("MiniWinYinBiao")->isHidden());
    // The delayed-definition timer runs at 1500 ms for the 3000 ms speed.
    EXPECT_TRUE(child<QTimer>("Timer_HuanChu")->isActive());
    EXPECT_EQ(child<QTimer>("Timer_HuanChu")->interval(), 1500);
    // The delayed definition comes when its timer falls due.
    child<QTimer>("Timer_HuanChu")->setInterval(0);
    QTRY_VERIFY(!child<QLabel>("StandWinShiYi")->isHidden());
    EXPECT_FALSE(child<QLabel>("StandWinShiYi")->isHidden());
    EXPECT_FALSE(miniLabel("MiniWinShiYi")->isHidden());
    EXPECT_FALSE(child<QTimer>("Timer_HuanChu")->isActive());

    // After the step on row 1 the start slider points at 2, so next shows row 3; its position text
    // is "3" with no total.
    session->next();
    EXPECT_EQ(status[2], "3");
    EXPECT_EQ(child<QLabel>("StandWinEnu")->text(), "word3   ");
    // next and previous show the phonetic and definition despite the options, while the mini
    // phonetic stays hidden.
    EXPECT_FALSE(child<QLabel>("StandWinYinBiao")->isHidden());
    EXPECT_FALSE(child<QLabel>("StandWinShiYi")->isHidden());
    EXPECT_TRUE(miniLabel("MiniWinYinBiao")->isHidden());
    session->previous();
    EXPECT_EQ(child<QLabel>("StandWinEnu")->text(), "word2   ");
    // first goes back to row 1 and sets the start slider to it.
    session->first();
    EXPECT_EQ(child<QLabel>("StandWinEnu")->text(), "word1   ");
    EXPECT_EQ(child<TrackBar>("start_Pos")->value(), 1);
}

TEST_F(StudyFixture, NextPastTheLastRowLeavesTheLabels)
{
    start("[Plan]\r\nFrom01=25\r\nDisplayTimes=2\r\nTTS=1\r\n");
    session->play();
    // After row 25 the start points at 26, so next asks for row 27. No such row exists, so the
    // labels keep word25 and no wordShown is emitted.
    EXPECT_EQ(step(), 25);
    session->next();
    EXPECT_EQ(child<QLabel>("StandWinEnu")->text(), "word25   ");
    EXPECT_EQ(status[2], "27");
    // Nothing new is shown (or spoken).
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(StudyFixture, ALongDefinitionGetsRoomInsteadOfWrapping)
{
    start("[Plan]\r\nDisplayTimes=2\r\n");
    // The display is shown at 400 by 300, so the long definition is wider than it.
    display->resize(400, 300);
    display->show();
    const QString longText = QString("very long definition ").repeated(20);
    table.setText(1, 3, longText);
    session->showRow(1);
    // A definition wider than the display gets sixteen trailing blanks and no word wrap; a short
    // one gets neither.
    EXPECT_EQ(child<QLabel>("StandWinShiYi")->text(), longText + QString(16, ' '));
    EXPECT_FALSE(child<QLabel>("StandWinShiYi")->wordWrap());
    session->showRow(2);
    EXPECT_EQ(child<QLabel>("StandWinShiYi")->text(), "def2");
}

// The level slider writes only the user's changes, and into the row on
// display, never into the row the next step starts from.
TEST_F(StudyFixture, LevelMarksTheWordOnDisplay)
{
    start("[Plan]\r\nFrom01=5\r\nDisplayTimes=2\r\n");
    // Row 8 holds 12, above the slider's top of 9.
    table.setText(8, 4, "12");
    session->play();
    ASSERT_EQ(step(), 5);
    // A drag writes into the row on display, row 5, and leaves row 6 alone.
    child<TrackBar>("TrackBarLevel")->setValue(3); // dragged by the user
    EXPECT_EQ(table.text(5, 4), "3");
    EXPECT_EQ(table.text(6, 4), "");

    // The step resets the slider to the filter level 0 without writing 0 into row 6.
    ASSERT_EQ(step(), 6); // the step sets the slider back to the filter level
    EXPECT_EQ(table.text(5, 4), "3");
    EXPECT_EQ(table.text(6, 4), "");
    EXPECT_EQ(child<TrackBar>("TrackBarLevel")->value(), 0);

    // A click raises row 6 from empty to 1 and records the word once.
    clickWord();
    EXPECT_EQ(table.text(6, 4), "1");
    EXPECT_EQ(table.text(7, 4), "");
    EXPECT_EQ(userDic, QStringList{"word6|[w6]|def6"});

    // The slider is held at 9 while the cell keeps 12; moving back and forth writes nothing into
    // rows 7 or 8.
    session->next(); // row 8, level 12: the slider stops at 9, the cell keeps 12
    EXPECT_EQ(child<TrackBar>("TrackBarLevel")->value(), 9);
    session->previous();
    session->next();
    EXPECT_EQ(table.text(8, 4), "12");
    EXPECT_EQ(table.text(7, 4), "");

    // At 9 a click changes nothing but still records the word.
    clickWord();
    EXPECT_EQ(table.text(8, 4), "12");
    EXPECT_EQ(userDic.size(), 2);
}

TEST_F(StudyFixture, LevelIsNotWrittenIntoAnotherBookLoadedSince)
{
    start("[Plan]\r\nDisplayTimes=2\r\n");
    session->play();
    ASSERT_EQ(step(), 1);
    // With row 1's word no longer the one shown, a slider change leaves its level cell empty.
    table.setText(1, 1, "other");
    child<TrackBar>("TrackBarLevel")->setValue(4);
    EXPECT_EQ(table.text(1, 4), "");
}

TEST_F(StudyFixture, PlayCopiesThePlanToTheDisplayControls)
{
    // play copies the plan into the display's own controls: HideEng=0 clears HideWinEnu, TTS=1
    // checks blnFayin, and the default HideShiyi checks HideShiYi.
    start("[Plan]\r\nHideEng=0\r\nTTS=1\r\nblnShiYiHuanChu=1\r\nWordLevel=7\r\nSpeed=2500\r\n");
    session->play();
    EXPECT_FALSE(child<QCheckBox>("HideWinEnu")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("HideShiYi")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("blnFayin")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("blnHuanChu")->isChecked());
    EXPECT_EQ(child<TrackBar>("TrackBarLevel")->value(), 7);
    // The display speed slider starts at 500, and it stays in step with the plan's speed slider
    // and spin edit both ways.
    EXPECT_EQ(child<TrackBar>("TrackBarSpeed")->minimum(), 500);
    EXPECT_EQ(child<TrackBar>("TrackBarSpeed")->value(), 2500);
    EXPECT_EQ(child<TrackBar>("Speed")->value(), 2500);
    child<TrackBar>("TrackBarSpeed")->setValue(4000);
    EXPECT_EQ(child<TrackBar>("Speed")->value(), 4000);
    EXPECT_EQ(child<SpinEdit>("SpinEdit_Speed")->value(), 4000);
}

} // namespace

TEST_F(StudyFixture, PhoneticsOfTheOldPhoneticFontShowInIpaAndAreRecordedAsTheBookHasThem)
{
    // The book stores the phonetic in the old font's letters; the display shows it with the IPA
    // letter instead.
    const QString stored = QString::fromUtf16(u"/\u044D'beit/");
    table.setText(1, 2, stored);
    start();
    session->play();
    ASSERT_EQ(step(), 1);
    const QString ipa = QString::fromUtf16(u"/\u0259'beit/");
    EXPECT_EQ(child<QLabel>("StandWinYinBiao")->text().trimmed(), ipa);
    EXPECT_EQ(miniLabel("MiniWinYinBiao")->text().trimmed(), ipa);
    // The record and the table keep the phonetic as the book stored it, not the IPA form on
    // display.
    clickWord();
    EXPECT_EQ(userDic, QStringList{"word1|" + stored + "|def1"});
    EXPECT_EQ(table.text(1, 2), stored);
}
