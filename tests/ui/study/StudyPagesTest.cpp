#include "core/app/AppContext.h"
#include "core/study/StudyPlan.h"
#include "core/words/WordTable.h"
#include "support/TempDir.h"
#include "ui/support/FakeDialogs.h"
#include "ui/frame/MiniWindow.h"
#include "ui/study/DisplayPage.h"
#include "ui/study/PlanPage.h"
#include "ui/study/StudyController.h"
#include "ui/widgets/SpinEdit.h"
#include "ui/widgets/TrackBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

using namespace tarvel;

namespace {

struct StudyFixture : ::testing::Test {
    test::TempDir dir;
    test::DialogGuard dialogs;
    std::unique_ptr<AppContext> ctx;
    WordTable table;
    std::unique_ptr<PlanPage> plan;
    std::unique_ptr<DisplayPage> display;
    std::unique_ptr<StudyController> study;
    std::unique_ptr<MiniWindow> mini;
    std::map<int, QString> status;
    QStringList userDic;
    std::vector<WordShown> shown;

    void SetUp() override
    {
        dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\nCET4=CET4.KM\r\n[DicName]\r\nGRE.KM=GRE\r\nCET4.KM=CET4\r\n"
                               "[TTSTimes]\r\n1=1\r\n2=2\r\n");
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
        if (!planText.isEmpty())
            dir.write("StudyPlan/_DefaultPlan.ini", planText);
        ctx = std::make_unique<AppContext>(dir.path());
        plan = std::make_unique<PlanPage>(*ctx);
        display = std::make_unique<DisplayPage>(*ctx);
        study = std::make_unique<StudyController>(*ctx, table, *plan, *display, nullptr,
                                                  [](int lo, int) { return lo; });
        mini = std::make_unique<MiniWindow>(nullptr);
        QObject::connect(display.get(), &DisplayPage::miniTextsChanged, mini.get(), &MiniWindow::showTexts);
        QObject::connect(study.get(), &StudyController::statusText,
                         [this](int panel, const QString &text) { status[panel] = text; });
        study->setUserDicRecorder([this](const QString &w, const QString &y, const QString &s) {
            userDic << (w + "|" + y + "|" + s);
            return static_cast<int>(userDic.count(userDic.back()));
        });
        QObject::connect(study.get(), &StudyController::wordShown,
                         [this](const WordShown &w) { shown.push_back(w); });
        plan->SetRanges(study::readPlanRanges(ctx->setupIni()));
        plan->fillChoosers(ctx->setupIni());
        plan->LoadStudyPlan();
        plan->SetBookMaxRow(table.maxRow());
    }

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

    // One step as the step timer runs it.
    int step()
    {
        study->Timer_JianGeTimer();
        study->TimerRunTimer();
        return study->shownRow();
    }
};

TEST_F(StudyFixture, EmptyPlanGivesTheDefaultControls)
{
    start();
    EXPECT_EQ(plan->choosedic()->currentText(), "GRE");
    EXPECT_TRUE(child<QRadioButton>("blnDefaultOrder")->isChecked());
    EXPECT_EQ(plan->wordLevel()->currentText(), "0");
    EXPECT_TRUE(child<QRadioButton>("RadioButtonDefNums")->isChecked());
    EXPECT_EQ(plan->start_Pos()->value(), 1);
    EXPECT_EQ(plan->End01()->value(), 10);
    EXPECT_EQ(plan->SpinEdit_End()->value(), 10);
    EXPECT_EQ(plan->Speed()->value(), 5000);
    EXPECT_EQ(plan->SpinEdit_Speed()->value(), 5000);
    EXPECT_TRUE(child<QRadioButton>("RadioButtonNoVoice")->isChecked());
    EXPECT_FALSE(child<QGroupBox>("GroupBox_TTS")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>("bln_MV")->isChecked());
    EXPECT_EQ(plan->ttsTimes()->currentText(), "1");
    EXPECT_TRUE(plan->blnHideEng()->isChecked() && plan->blnHideYinBiao()->isChecked()
                && plan->blnHideShiyi()->isChecked());
    EXPECT_FALSE(plan->blnShiYiHuanChu()->isChecked());
    EXPECT_TRUE(child<QRadioButton>("RadioButtonReplayAfter")->isChecked());
    EXPECT_EQ(plan->SpinEdit_DisplayTimes()->Value(), 1);
    EXPECT_EQ(plan->ttsTimes()->count(), 2);
    EXPECT_EQ(plan->choosedic()->count(), 2);
}

TEST_F(StudyFixture, StartBeyondTheBookDropsToItsLastRow)
{
    start("[Plan]\r\nFrom01=40\r\nEnd01=30\r\n");
    EXPECT_EQ(plan->start_Pos()->maximum(), 25);
    EXPECT_EQ(plan->start_Pos()->value(), 25);
    EXPECT_EQ(plan->SpinEdit_start_Pos()->value(), 25);
    EXPECT_EQ(plan->End01()->value(), 25);
    EXPECT_EQ(plan->SpinEdit_End()->maxValue(), 25);
}

TEST_F(StudyFixture, ApplyWritesThePlanAndALoadRestoresIt)
{
    start("[Plan]\r\nDefaultBook=GRE.KM\r\n");
    plan->choosedic()->setEditText("CET4");
    child<QRadioButton>("blnDecOrder")->setChecked(true);
    plan->wordLevel()->setEditText("3");
    plan->start_Pos()->setValue(7);
    plan->SpinEdit_End()->setValue(12);
    plan->SpinEdit_Speed()->setValue(1500);
    plan->blnTTS()->setChecked(true);
    EXPECT_TRUE(child<QGroupBox>("GroupBox_TTS")->isEnabled());
    plan->Bln_TV()->setChecked(true);
    plan->ttsTimes()->setEditText("2");
    child<QRadioButton>("RadioButtonSecond")->setChecked(true);
    child<QRadioButton>("blnAutoReplay")->setChecked(true);
    plan->SpinEdit_DisplayTimes()->setValue(-4);
    plan->blnShiYiHuanChu()->setChecked(true);
    child<QPushButton>("ButtonCancel")->click();

    const study::StudyPlan stored = study::readStudyPlan(ctx->planIni());
    EXPECT_EQ(stored.defaultBook, "CET4.KM");
    EXPECT_EQ(stored.order, 2);
    EXPECT_EQ(stored.end01, 12);
    EXPECT_EQ(stored.speed, 1500);
    EXPECT_FALSE(stored.hideShiyi);

    AppContext again(dir.path());
    PlanPage page(again);
    page.SetRanges(study::readPlanRanges(again.setupIni()));
    page.LoadStudyPlan();
    page.SetBookMaxRow(25);
    EXPECT_EQ(page.choosedic()->currentText(), "CET4");
    EXPECT_EQ(page.order(), study::Order::Reverse);
    EXPECT_EQ(page.wordLevel()->currentText(), "3");
    EXPECT_EQ(page.start_Pos()->value(), 7);
    EXPECT_EQ(page.End01()->value(), 12);
    EXPECT_EQ(page.Speed()->value(), 1500);
    EXPECT_TRUE(page.blnTTS()->isChecked());
    EXPECT_TRUE(page.Bln_TV()->isChecked());
    EXPECT_EQ(page.ttsTimes()->currentText(), "2");
    EXPECT_TRUE(page.blnHideEng()->isChecked());
    EXPECT_FALSE(page.blnHideShiyi()->isChecked());
    EXPECT_TRUE(page.findChild<QRadioButton *>("blnAutoReplay")->isChecked());
    EXPECT_EQ(page.SpinEdit_DisplayTimes()->Value(), -4);
    EXPECT_TRUE(page.blnShiYiHuanChu()->isChecked());
}

TEST_F(StudyFixture, UnknownOrderAndUnknownBookSurviveAWrite)
{
    start("[Plan]\r\nOrder=0\r\nDefaultBook=MINE.KM\r\n");
    EXPECT_EQ(plan->order(), study::Order::None);
    EXPECT_EQ(plan->choosedic()->currentText(), "Default Dictionary");
    plan->WriteStudyPlan();
    const study::StudyPlan stored = study::readStudyPlan(ctx->planIni());
    EXPECT_EQ(stored.order, 0);
    // "Default Dictionary" names no catalogue entry: the book stays.
    EXPECT_EQ(stored.defaultBook, "MINE.KM");
}

TEST_F(StudyFixture, SlidersAndSpinEditsKeepTheirBounds)
{
    start();
    TrackBar *end = plan->End01();
    SpinEdit *spin = plan->SpinEdit_End();
    end->setMax(0); // below the minimum: ignored
    EXPECT_EQ(end->maximum(), 25);
    end->setMin(30); // above the maximum: ignored
    EXPECT_EQ(end->minimum(), 1);
    end->setValue(99);
    EXPECT_EQ(end->value(), 25);
    EXPECT_EQ(spin->value(), 25);
    spin->setValue(4);
    EXPECT_EQ(end->value(), 4);
    spin->findChild<QLineEdit *>()->setText("abc");
    EXPECT_EQ(spin->Value(), 1);
    SpinEdit *times = plan->SpinEdit_DisplayTimes();
    for (int v : {-7, 0, 250000}) {
        times->setValue(v);
        EXPECT_EQ(times->Value(), v);
    }
}

TEST_F(StudyFixture, ModeButtonsSetWhatIsShown)
{
    start("[Plan]\r\nHideEng=0\r\nHideYinBiao=1\r\nHideShiyi=0\r\nblnShiYiHuanChu=1\r\n");
    child<QRadioButton>("RadioButtonFirst")->setChecked(true);
    EXPECT_TRUE(plan->blnHideEng()->isChecked() && plan->blnHideShiyi()->isChecked());
    EXPECT_FALSE(plan->blnShiYiHuanChu()->isChecked());
    child<QRadioButton>("RadioButtonSecond")->setChecked(true);
    EXPECT_FALSE(plan->blnHideShiyi()->isChecked());
    plan->blnShiYiHuanChu()->setChecked(true);
    child<QRadioButton>("RadioButtonDef")->setChecked(true);
    EXPECT_FALSE(plan->blnHideEng()->isChecked());
    EXPECT_TRUE(plan->blnHideYinBiao()->isChecked());
    EXPECT_FALSE(plan->blnHideShiyi()->isChecked());
    EXPECT_TRUE(plan->blnShiYiHuanChu()->isChecked());
}

TEST_F(StudyFixture, AllScopeTakesTheBooksRowCount)
{
    start("[Plan]\r\nAllScope=1\r\n");
    EXPECT_EQ(plan->End01()->value(), 25);
    table.setMaxRow(18);
    plan->SetBookMaxRow(18);
    EXPECT_EQ(plan->End01()->value(), 18);
}

TEST_F(StudyFixture, StepShowsTheRowWithItsPaddedTextsAndStatus)
{
    start("[Plan]\r\nFrom01=5\r\nDisplayTimes=2\r\nSpeed=3000\r\n");
    dir.write("Lang/CHS.ini", "[Message]\r\n303=Speed\r\n304=ms\r\n305=Level\r\n");
    study->tbPlayClick();
    EXPECT_TRUE(study->isRunning());
    EXPECT_EQ(status[1], QString::fromUtf8("自动浏览"));
    EXPECT_EQ(status[0], "GRE");
    EXPECT_EQ(step(), 5);
    EXPECT_EQ(display->StandWinEnu()->text(), "word5   ");
    EXPECT_EQ(miniLabel("MiniWinEnu")->text(), "word5  ");
    EXPECT_EQ(display->StandWinYinBiao()->text(), "[w5]  ");
    EXPECT_EQ(miniLabel("MiniWinYinBiao")->text(), "[w5]  ");
    EXPECT_EQ(display->StandWinShiYi()->text(), "def5");
    EXPECT_EQ(miniLabel("MiniWinShiYi")->text(), "def5    ");
    EXPECT_EQ(status[2], "5/25");
    EXPECT_EQ(status[3], QString::fromUtf8("默认顺序"));
    EXPECT_EQ(status[4], "Speed 3000 ms, Level 0");
    EXPECT_EQ(plan->start_Pos()->value(), 6);
    EXPECT_EQ(study->TimerRun()->interval(), 3000);
    EXPECT_FALSE(study->TimerRun()->isActive());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].word, "word5   ");
    EXPECT_FALSE(shown[0].speak);

    study->tbPauseClick();
    EXPECT_FALSE(study->isRunning());
    EXPECT_EQ(status[1], QString::fromUtf8("暂停"));
}

TEST_F(StudyFixture, NoRowOfTheFilterLevelShowsNothingAndSaysSo)
{
    start("[Plan]\r\nWordLevel=4\r\nDisplayTimes=2\r\n");
    for (int r = 1; r <= 25; ++r)
        table.setText(r, 4, "5");
    study->tbPlayClick();
    EXPECT_EQ(step(), 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(status[2].isEmpty());
    EXPECT_TRUE(study->isRunning());
}

TEST_F(StudyFixture, PlayIsRefusedForAQuantityOfZero)
{
    dir.write("Setup.ini", "[Min_Max]\r\nEnd01_Min=0\r\n");
    start("[Plan]\r\nEnd01=0\r\n");
    ASSERT_EQ(plan->End01()->value(), 0);
    study->tbPlayClick();
    EXPECT_FALSE(study->isRunning());
    EXPECT_FALSE(status[1].isEmpty());
    EXPECT_TRUE(dialogs->errors.isEmpty());
}

TEST_F(StudyFixture, DisplayOptionsApplyAtEachStepButNotToNextAndPrevious)
{
    start("[Plan]\r\nHideShiyi=0\r\nHideYinBiao=0\r\nblnShiYiHuanChu=1\r\nSpeed=3000\r\nDisplayTimes=2\r\n");
    study->tbPlayClick();
    display->CapWinEnu()->setChecked(true);
    step();
    EXPECT_EQ(display->StandWinEnu()->text(), "WORD1   ");
    EXPECT_EQ(miniLabel("MiniWinEnu")->text(), "WORD1  ");
    EXPECT_TRUE(display->StandWinShiYi()->isHidden());
    EXPECT_TRUE(display->StandWinYinBiao()->isHidden());
    EXPECT_TRUE(miniLabel("MiniWinYinBiao")->isHidden());
    EXPECT_TRUE(display->Timer_HuanChu()->isActive());
    EXPECT_EQ(display->Timer_HuanChu()->interval(), 1500);
    display->Timer_HuanChuTimer();
    EXPECT_FALSE(display->StandWinShiYi()->isHidden());
    EXPECT_FALSE(miniLabel("MiniWinShiYi")->isHidden());
    EXPECT_FALSE(display->Timer_HuanChu()->isActive());

    study->tbNextClick();
    EXPECT_EQ(status[2], "3");
    EXPECT_EQ(display->StandWinEnu()->text(), "word3   ");
    EXPECT_FALSE(display->StandWinYinBiao()->isHidden());
    EXPECT_FALSE(display->StandWinShiYi()->isHidden());
    EXPECT_TRUE(miniLabel("MiniWinYinBiao")->isHidden());
    study->tbPreClick();
    EXPECT_EQ(display->StandWinEnu()->text(), "word2   ");
    study->TBFirstClick();
    EXPECT_EQ(display->StandWinEnu()->text(), "word1   ");
    EXPECT_EQ(plan->start_Pos()->value(), 1);
}

TEST_F(StudyFixture, NextPastTheLastRowLeavesTheLabels)
{
    start("[Plan]\r\nFrom01=25\r\nDisplayTimes=2\r\nTTS=1\r\n");
    study->tbPlayClick();
    EXPECT_EQ(step(), 25);
    study->tbNextClick();
    EXPECT_EQ(display->StandWinEnu()->text(), "word25   ");
    EXPECT_EQ(status[2], "27");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[1].rowShown);
    EXPECT_TRUE(shown[1].speak);
    EXPECT_EQ(shown[1].word, "word25   ");
}

TEST_F(StudyFixture, ALongDefinitionGetsRoomInsteadOfWrapping)
{
    start("[Plan]\r\nDisplayTimes=2\r\n");
    display->resize(400, 300);
    display->show();
    const QString longText = QString("very long definition ").repeated(20);
    table.setText(1, 3, longText);
    study->SetActiveRow(1);
    EXPECT_EQ(display->StandWinShiYi()->text(), longText + QString(16, ' '));
    EXPECT_FALSE(display->StandWinShiYi()->wordWrap());
    study->SetActiveRow(2);
    EXPECT_EQ(display->StandWinShiYi()->text(), "def2");
}

// The level slider writes only the user's changes, and into the row on
// display, never into the row the next step starts from.
TEST_F(StudyFixture, LevelMarksTheWordOnDisplay)
{
    start("[Plan]\r\nFrom01=5\r\nDisplayTimes=2\r\n");
    table.setText(8, 4, "12");
    study->tbPlayClick();
    ASSERT_EQ(step(), 5);
    display->TrackBarLevel()->setValue(3); // dragged by the user
    EXPECT_EQ(table.text(5, 4), "3");
    EXPECT_EQ(table.text(6, 4), "");

    ASSERT_EQ(step(), 6); // the step sets the slider back to the filter level
    EXPECT_EQ(table.text(5, 4), "3");
    EXPECT_EQ(table.text(6, 4), "");
    EXPECT_EQ(display->TrackBarLevel()->value(), 0);

    study->DisplayScreenClick();
    EXPECT_EQ(table.text(6, 4), "1");
    EXPECT_EQ(table.text(7, 4), "");
    EXPECT_EQ(userDic, QStringList{"word6|[w6]|def6"});

    study->tbNextClick(); // row 8, level 12: the slider stops at 9, the cell keeps 12
    EXPECT_EQ(display->TrackBarLevel()->value(), 9);
    study->tbPreClick();
    study->tbNextClick();
    EXPECT_EQ(table.text(8, 4), "12");
    EXPECT_EQ(table.text(7, 4), "");

    // At 9 a click changes nothing but still records the word.
    study->DisplayScreenClick();
    EXPECT_EQ(table.text(8, 4), "12");
    EXPECT_EQ(userDic.size(), 2);
}

TEST_F(StudyFixture, LevelIsNotWrittenIntoAnotherBookLoadedSince)
{
    start("[Plan]\r\nDisplayTimes=2\r\n");
    study->tbPlayClick();
    ASSERT_EQ(step(), 1);
    table.setText(1, 1, "other");
    display->TrackBarLevel()->setValue(4);
    EXPECT_EQ(table.text(1, 4), "");
}

TEST_F(StudyFixture, PlayCopiesThePlanToTheDisplayControls)
{
    start("[Plan]\r\nHideEng=0\r\nTTS=1\r\nblnShiYiHuanChu=1\r\nWordLevel=7\r\nSpeed=2500\r\n");
    study->tbPlayClick();
    EXPECT_FALSE(display->HideWinEnu()->isChecked());
    EXPECT_TRUE(display->HideShiYi()->isChecked());
    EXPECT_TRUE(display->blnFayin()->isChecked());
    EXPECT_TRUE(display->blnHuanChu()->isChecked());
    EXPECT_EQ(display->TrackBarLevel()->value(), 7);
    EXPECT_EQ(display->TrackBarSpeed()->minimum(), 500);
    EXPECT_EQ(display->TrackBarSpeed()->value(), 2500);
    EXPECT_EQ(plan->Speed()->value(), 2500);
    display->TrackBarSpeed()->setValue(4000);
    EXPECT_EQ(plan->Speed()->value(), 4000);
    EXPECT_EQ(plan->SpinEdit_Speed()->value(), 4000);
}

} // namespace
