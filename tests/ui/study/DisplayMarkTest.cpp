#include "ui/app/FrameFixture.h"
#include "ui/support/Child.h"
#include "ui/study/DisplayPage.h"
#include "core/study/StudySession.h"
#include "ui/base/TrackBar.h"
#include "ui/frame/WindowModes.h"
#include "ui/frame/StatusBar.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

using namespace tarvel;

namespace {

// The main window on a book whose first word is on display, with a user
// dictionary to mark into.
struct MarkFixture : test::FrameFixture {
    test::Running win;

    void SetUp() override
    {
        FrameFixture::SetUp();
        setup("[Dic]\r\nDicPath=Data\r\n");
        dir.write("StudyPlan/_DefaultPlan.ini", "[MyDic]\r\nFileName=my.km\r\n");
        dir.write("Data/my.km", "abate\t/a/\tx\t4\r\n");
        win = start();
        win->show();
        win->navigator().openHeader(2);
        QApplication::processEvents();
    }

    void showFirstWord() { win.app().session().showRow(1); }
    int level() const { return test::child<TrackBar>(*win, "TrackBarLevel")->value(); }
    QByteArray userDic() const { return dir.read("Data/my.km"); }
};

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
}

} // namespace

// The release of a click on a label reached the label and the panel under it.
TEST_F(MarkFixture, OneClickIsOneMarkOnTheLabelsAndThePanel)
{
    showFirstWord();
    DisplayPage *page = test::child<DisplayPage>(*win, "TabSheet2");
    ASSERT_EQ(test::child<QLabel>(*page, "StandWinEnu")->text(), "abate   ");
    int marks = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{test::child<QLabel>(*page, "StandWinEnu"), test::child<QLabel>(*page, "StandWinYinBiao"),
                                                       test::child<QLabel>(*page, "StandWinShiYi"), test::child<QFrame>(*page, "DisplayScreen")}) {
        const int before = level();
        click(w);
        ++marks;
        EXPECT_EQ(level(), before + 1) << w->objectName().toStdString();
        EXPECT_EQ(userDic(), QByteArray("abate\t/a/\tx\t") + QByteArray::number(4 + marks) + "\r\n")
            << w->objectName().toStdString();
    }
}

// Two handlers toggled full screen for one double-click and cancelled out.
TEST_F(MarkFixture, DoubleClickTogglesFullScreenOnce)
{
    showFirstWord();
    DisplayPage *page = test::child<DisplayPage>(*win, "TabSheet2");
    for (QWidget *w : std::initializer_list<QWidget *>{test::child<QFrame>(*page, "DisplayScreen"), test::child<QLabel>(*page, "StandWinEnu")}) {
        const bool before = win->modes().fullScreen();
        QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(2, 2));
        QApplication::processEvents();
        EXPECT_NE(win->modes().fullScreen(), before) << w->objectName().toStdString();
    }
    // The second press and release of a double-click mark nothing more.
    QTest::mousePress(test::child<QFrame>(*page, "DisplayScreen"), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(test::child<QFrame>(*page, "DisplayScreen"), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseDClick(test::child<QFrame>(*page, "DisplayScreen"), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(test::child<QFrame>(*page, "DisplayScreen"), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(userDic(), "abate\t/a/\tx\t5\r\n");
}

// The padding of the display was recorded with the word, so a marked word
// never met the same word looked up; and a click with nothing shown wrote a
// line of blanks.
TEST_F(MarkFixture, RecordsTheTrimmedTextsAndNothingWithoutAWord)
{
    // Before any word: the labels hold only blanks.
    click(test::child<QFrame>(*win, "DisplayScreen"));
    EXPECT_EQ(userDic(), "abate\t/a/\tx\t4\r\n");
    EXPECT_EQ(level(), 0);

    win.app().wordTable().setText(1, 1, "abet");
    win.app().wordTable().setText(1, 2, "/b/");
    win.app().wordTable().setText(1, 3, "a very long definition");
    showFirstWord();
    // A definition wider than the display is shown with sixteen blanks after it.
    test::child<QLabel>(*win, "StandWinShiYi")->setText("a very long definition" + QString(16, ' '));
    click(test::child<QFrame>(*win, "DisplayScreen"));
    EXPECT_EQ(userDic(), "abate\t/a/\tx\t4\r\nabet\t/b/\ta very long definition\t1\r\n");
    EXPECT_EQ(win->status()->lastMark(), QString::fromUtf8("已将 abet 记入生词本（次数：1）"));
}

// Alt marked the word on every Alt press, Alt+F and Alt+Tab included.
TEST_F(MarkFixture, OnlyABareAltTapMarksTheWordAndSaysSo)
{
    dir.write("Lang/CHS.ini", "[Message]\r\n308=Recorded %1, count %2\r\n");
    win.reset();
    win = start();
    win->show();
    showFirstWord();
    QWidget *input = test::child<QLineEdit>(*win, "Input");
    input->setFocus();

    // A tap in the input box: one mark, and the status bar says so.
    QTest::keyPress(input, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(userDic(), "abate\t/a/\tx\t4\r\n"); // not on the press
    QTest::keyRelease(input, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(userDic(), "abate\t/a/\tx\t5\r\n");
    EXPECT_EQ(win->status()->lastMark(), "Recorded abate, count 5");
    EXPECT_EQ(level(), 2); // the book's level 1, raised

    // Combinations and interrupted taps mark nothing.
    QTest::keyPress(input, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(input, Qt::Key_F, Qt::AltModifier);
    QTest::keyRelease(input, Qt::Key_Alt, Qt::AltModifier);

    QTest::keyPress(input, Qt::Key_Alt, Qt::AltModifier);
    QTest::mouseClick(test::child<TrackBar>(*win, "TrackBarSpeed"), Qt::LeftButton, Qt::AltModifier);
    QTest::keyRelease(input, Qt::Key_Alt, Qt::AltModifier);

    QTest::keyPress(input, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyPress(input, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyRelease(input, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyRelease(input, Qt::Key_Control, Qt::ControlModifier);

    // Alt+Tab: the window loses the activation while Alt is down.
    QTest::keyPress(input, Qt::Key_Alt, Qt::AltModifier);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(win.get(), &deactivate);
    QTest::keyRelease(input, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(userDic(), "abate\t/a/\tx\t5\r\n");
    EXPECT_EQ(level(), 2);

    // A held Alt repeats its press; still one tap, also from the window itself.
    QTest::keyPress(win.get(), Qt::Key_Alt, Qt::AltModifier);
    QTest::simulateEvent(win.get(), true, Qt::Key_Alt, Qt::AltModifier, QString(), true);
    QTest::keyRelease(win.get(), Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(userDic(), "abate\t/a/\tx\t6\r\n");
}

// The mini window's labels exist once: the shown row and the mini box's
// lookup write the same ones.
TEST_F(MarkFixture, MiniLabelsShowTheDisplayedRowAndTheMiniLookup)
{
    const QList<QLabel *> words = win->findChildren<QLabel *>("MiniWinEnu");
    ASSERT_EQ(words.size(), 1);
    showFirstWord();
    EXPECT_EQ(words[0]->text().trimmed(), "abate");
    EXPECT_EQ(win->findChild<QLabel *>("MiniWinYinBiao")->text().trimmed(), "/a/");

    auto *box = win->findChild<QLineEdit *>("input_mini");
    box->setText("abate");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(words[0]->text(), "abate");
    EXPECT_EQ(win->findChild<QLabel *>("MiniWinShiYi")->text(), "x");
}
