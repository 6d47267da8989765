/*
 * Tests the editor page (TabSheet5) in a running frame. The checks cover opening it with F6 or its
 * tab, moving between entries, finding a typed word, and saving edits to a book row and to the
 * details dictionary record. They also cover refusing text the files cannot store and asking to
 * save when the page is left or the program quits. Before each start, EditorFixture writes two
 * books, a details dictionary with its index, a default plan and Setup.ini. The fixture's asker
 * records the questions and errors the page raises and supplies answers. files() joins all four
 * files so that one comparison shows none changed.
 */
#include "ui/app/FrameFixture.h"
#include "ui/support/Child.h"
#include "ui/lookup/EditorPage.h"
#include "ui/lookup/InputListBox.h"
#include "ui/lookup/LookupController.h"
#include "core/study/StudySession.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace tarvel;

namespace {

// Two books (GRE with an empty word in row 3) and a details dictionary
// holding "calm".
struct EditorFixture : test::FrameFixture {
    // Four tab-separated rows of word, phonetic, meaning and level; row 3 is blank, so the list
    // holds three words and calm, row 4, is list index 2.
    static constexpr const char *kGre = "abate\t/a/\tlessen\t1\r\nbrisk\t/b/\tquick\t2\r\n\t\t\t\r\ncalm\t/c/\tquiet\t3\r\n";
    static constexpr const char *kCet = "apple\t/ap/\tfruit\t1\r\nbook\t/bk/\tread\t1\r\n";
    // The one details record, for calm: its definition "still" shows in Shiyi_e, its antonym
    // "wild" in EditAn, and its sample follows "&Sample:".
    static constexpr const char *kDetails = "calm#[kam]an jing@still$%^quiet&Sample:Keep calm.&*wild&\r\n";

    void SetUp() override
    {
        dir.write("Data/GRE.KM", kGre);
        dir.write("Data/CET4.KM", kCet);
        dir.write("Dic/borel_word.km", kDetails);
        // The index holds calm with the value 0, which the page shows in editIdx.
        dir.write("Dic/borel_word.idx", "[Index]\r\ncalm=0\r\n");
        dir.write("StudyPlan/_DefaultPlan.ini", "[Plan]\r\nDefaultBook=GRE.KM\r\n");
        // Maps the book names and files in both directions and gives the details dictionary's
        // folder.
        dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\nCET4=CET4.KM\r\n[DicName]\r\nGRE.KM=GRE\r\nCET4.KM=CET4\r\n"
                               "[Detail_Dic]\r\npath=\\Dic\\\r\n");
    }

    // The running frame. startAndShow replaces it, and reset() ends it so the next start reads the
    // files again.
    test::Running win;

    void startAndShow()
    {
        win = start();
        win->show();
    }
    // F6 typed into the Input line opens the editor page.
    void openEditor() { test::typeKey(test::child<QLineEdit>(*win, "Input"), Qt::Key_F6); }

    // Looks a widget up by object name, QLineEdit by default; a missing one is recorded as a
    // failure and comes back null.
    template <typename T = QLineEdit>
    T *field(const char *name) const
    {
        auto *w = win->findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // The page's buttons are QActions found by object name.
    QAction *button(const char *name) const { return field<QAction>(name); }
    InputListBox *box() const { return field<InputListBox>("InputListBox"); }
    // Types into a field as the user does: the field is marked changed.
    void retype(QLineEdit *edit, const QString &text) const
    {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    QByteArray files() const
    {
        return dir.read("Data/GRE.KM") + '|' + dir.read("Data/CET4.KM") + '|' + dir.read("Dic/borel_word.km") + '|'
               + dir.read("Dic/borel_word.idx");
    }
};

} // namespace

TEST_F(EditorFixture, OpensOnTheDisplayedWordWithThePlayerPausedAndTheBlankRowLeftOut)
{
    startAndShow();
    win.app().session().play();
    // Row 4 is calm; the blank row is left out, so the list holds three words with calm at index
    // 2.
    win.app().session().showRow(4);
    openEditor();
    EXPECT_EQ(test::child<QTabWidget>(*win, "PageControl")->currentIndex(), static_cast<int>(Page::Editor));
    // Opening the editor pauses the player.
    EXPECT_FALSE(win.app().session().running());
    EXPECT_EQ(box()->count(), 3);
    EXPECT_EQ(box()->currentIndex(), 2);
    EXPECT_EQ(box()->typedText(), "calm");
    EXPECT_EQ(field("EditSimWord")->text(), "calm");
    EXPECT_EQ(field("EditSimShiyi")->text(), "quiet");
    EXPECT_EQ(field<QComboBox>("comboxLevel")->currentText(), "3");
    EXPECT_EQ(field("Shiyi_e")->text(), "still");
    EXPECT_EQ(field("EditAn")->text(), "wild");
    EXPECT_EQ(field<QLabel>("editIdx")->text(), "0");
    EXPECT_FALSE(field("EditSimWord")->isReadOnly());
    // The book chooser mirrors the plan's.
    EXPECT_EQ(field<QComboBox>("FindDic")->currentText(), "GRE");
    // FindDic offers the two books from Setup.ini, GRE and CET4.
    EXPECT_EQ(field<QComboBox>("FindDic")->count(), 2);
}

// The page's tab opens it as F6 does, in the window's form as it is.
TEST_F(EditorFixture, ItsTabOpensItOnTheDisplayedWordAsF6Does)
{
    startAndShow();
    win.app().session().play();
    win.app().session().showRow(4);
    auto *pages = test::child<QTabWidget>(*win, "PageControl");
    // Clicks the middle of the Editor tab, whose index equals its Page value.
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(static_cast<int>(Page::Editor)).center());
    ASSERT_EQ(pages->currentIndex(), static_cast<int>(Page::Editor));
    EXPECT_FALSE(win.app().session().running());
    EXPECT_EQ(box()->typedText(), "calm");
    EXPECT_EQ(field("EditSimWord")->text(), "calm");
    EXPECT_EQ(field("EditSimShiyi")->text(), "quiet");
    EXPECT_EQ(field("Shiyi_e")->text(), "still");
    EXPECT_EQ(field<QComboBox>("FindDic")->currentText(), "GRE");
}

TEST_F(EditorFixture, WithoutADisplayedWordTheFirstEntryShowsAndTheButtonsFollowTheSelection)
{
    startAndShow();
    openEditor();
    EXPECT_EQ(field("EditSimWord")->text(), "abate");
    const auto enabled = [&] {
        QString s;
        for (const char *name : {"EditFirst", "EditPre", "EditNext", "EditLast"})
            s += button(name)->isEnabled() ? '1' : '0';
        return s;
    };
    // Flags for First, Pre, Next and Last in that order; on the first entry, only moving forward
    // is possible.
    EXPECT_EQ(enabled(), "0011");
    button("EditNext")->trigger();
    EXPECT_EQ(field("EditSimWord")->text(), "brisk");
    EXPECT_EQ(enabled(), "1111");
    button("EditNext")->trigger();
    // The entry after the blank row is row 4.
    EXPECT_EQ(test::child<EditorPage>(*win, "TabSheet5")->shownRow(), 4);
    EXPECT_EQ(enabled(), "1100");
    button("EditPre")->trigger();
    EXPECT_EQ(field("EditSimWord")->text(), "brisk");
    button("EditLast")->trigger();
    EXPECT_EQ(field("EditSimWord")->text(), "calm");
    button("EditFirst")->trigger();
    EXPECT_EQ(field("EditSimWord")->text(), "abate");
    // In this state these four buttons stay disabled.
    for (const char *name : {"EditNew", "EditDelete", "EditRedo", "EditRefresh"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
}

TEST_F(EditorFixture, TypedWordIsFoundInTheListWhateverItsLetterCase)
{
    startAndShow();
    openEditor();
    box()->edit()->clear();
    // Typed in upper case, the word still selects calm at list index 2.
    QTest::keyClicks(box()->edit(), "CALM");
    QTest::keyClick(box()->edit(), Qt::Key_Return);
    EXPECT_EQ(box()->currentIndex(), 2);
    EXPECT_EQ(field("EditSimWord")->text(), "calm");
    EXPECT_EQ(field("Shiyi_e")->text(), "still");
    // A word the book lacks: no row to write, its details may still be added.
    box()->edit()->clear();
    QTest::keyClicks(box()->edit(), "serene");
    QTest::keyClick(box()->edit(), Qt::Key_Return);
    // A word the book lacks selects nothing, empties and locks the book fields and the level, yet
    // leaves the details word editable.
    EXPECT_EQ(box()->currentIndex(), -1);
    EXPECT_EQ(field("EditSimWord")->text(), "");
    EXPECT_TRUE(field("EditSimWord")->isReadOnly());
    EXPECT_FALSE(field<QComboBox>("comboxLevel")->isEnabled());
    EXPECT_FALSE(field("item_e")->isReadOnly());
}

// The whole path: the shown word is corrected in the book and in the details
// dictionary, and the change is there for the display, the lookup and the
// next start.
TEST_F(EditorFixture, EditSaveAndReload)
{
    startAndShow();
    win.app().session().showRow(4);
    // The lookup has read the record before.
    ASSERT_TRUE(win.app().lookupController()->details().findInDetailsDic("calm"));
    openEditor();
    retype(field("EditSimShiyi"), "serene");
    retype(field("Shiyi_e"), "free from agitation");
    field<QPlainTextEdit>("MemoSamples")->setFocus();
    // Ctrl+End puts the cursor after the existing sample so the new one is appended.
    QTest::keyClick(field<QPlainTextEdit>("MemoSamples"), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(field<QPlainTextEdit>("MemoSamples"), " Stay calm.");
    button("EditSave")->trigger();
    // The save asks once, and both files are written without error.
    ASSERT_EQ(asker->questions.size(), 1);
    EXPECT_TRUE(asker->errors.isEmpty()) << asker->errors.join('\n').toStdString();
    EXPECT_EQ(dir.read("Data/GRE.KM"),
              "abate\t/a/\tlessen\t1\r\nbrisk\t/b/\tquick\t2\r\n\t\t\t\r\ncalm\t/c/\tserene\t3\r\n");
    EXPECT_EQ(dir.read("Dic/borel_word.km"),
              "calm#[kam]an jing@free from agitation$%^quiet&Sample:Keep calm. Stay calm.&*wild&\r\n");
    EXPECT_FALSE(test::child<EditorPage>(*win, "TabSheet5")->wordModified());
    EXPECT_FALSE(test::child<EditorPage>(*win, "TabSheet5")->detailsModified());
    // The standard window's meaning label shows the saved meaning at once.
    EXPECT_EQ(field<QLabel>("StandWinShiYi")->text(), "serene");
    auto record = win.app().lookupController()->details().findInDetailsDic("calm");
    ASSERT_TRUE(record);
    // Field 3 of the record is the definition typed in Shiyi_e.
    EXPECT_EQ(record->fields[3], "free from agitation");
    // Nothing left to save: a second press asks nothing.
    button("EditSave")->trigger();
    EXPECT_EQ(asker->questions.size(), 1);

    // Restarting reads the saved files afresh.
    win.reset();
    startAndShow();
    win.app().session().showRow(4);
    openEditor();
    EXPECT_EQ(field("EditSimShiyi")->text(), "serene");
    EXPECT_EQ(field("Shiyi_e")->text(), "free from agitation");
    EXPECT_EQ(field<QPlainTextEdit>("MemoSamples")->toPlainText(), "Keep calm. Stay calm.");
}

TEST_F(EditorFixture, NoKeepsTheMarksAndTheFilesAndASecondSaveAsksAgain)
{
    startAndShow();
    openEditor();
    retype(field("EditSimShiyi"), "reduce");
    // Answering No leaves the files, the modified mark and the typed text alone. The next save
    // asks again and writes the row.
    asker->answers = {false};
    const QByteArray before = files();
    button("EditSave")->trigger();
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(test::child<EditorPage>(*win, "TabSheet5")->wordModified());
    EXPECT_EQ(field("EditSimShiyi")->text(), "reduce");
    button("EditSave")->trigger();
    EXPECT_EQ(asker->questions.size(), 2);
    EXPECT_TRUE(dir.read("Data/GRE.KM").startsWith("abate\t/a/\treduce\t1\r\n"));
}

TEST_F(EditorFixture, ALevelChangedAloneIsSaved)
{
    startAndShow();
    openEditor();
    auto *level = field<QComboBox>("comboxLevel");
    // The level list holds the book's levels; textActivated is emitted by hand because
    // setCurrentIndex does not emit it.
    ASSERT_GE(level->findText("2"), 0); // the book's levels
    level->setCurrentIndex(level->findText("2"));
    Q_EMIT level->textActivated("2");
    button("EditSave")->trigger();
    EXPECT_TRUE(dir.read("Data/GRE.KM").startsWith("abate\t/a/\tlessen\t2\r\n"));
    EXPECT_FALSE(test::child<EditorPage>(*win, "TabSheet5")->wordModified());
}

// After the plan page loads another book, the entry shown from the first book
// is written nowhere: not into the same row number of the new book.
TEST_F(EditorFixture, APlanPageBookSwitchThenSaveWritesNoRowOfTheOtherBook)
{
    startAndShow();
    openEditor();
    // Shows brisk, row 2 of GRE, before the book is switched.
    button("EditNext")->trigger(); // brisk, row 2
    retype(field("EditSimShiyi"), "lively");
    auto *choosedic = field<QComboBox>("choosedic");
    choosedic->setCurrentIndex(choosedic->findText("CET4"));
    // Loads CET4 from the plan page; the word table now holds CET4's rows.
    Q_EMIT choosedic->textActivated("CET4");
    ASSERT_EQ(win.app().wordTable().text(1, 1), "apple");
    const QByteArray before = files();
    button("EditSave")->trigger();
    // The save writes nothing, reports one error, keeps CET4's row 2 meaning "read", and locks the
    // meaning field.
    EXPECT_EQ(files(), before);
    EXPECT_EQ(asker->errors.size(), 1);
    EXPECT_EQ(win.app().wordTable().text(2, 3), "read");
    EXPECT_TRUE(field("EditSimShiyi")->isReadOnly());
    // The list holds the loaded book's words.
    EXPECT_EQ(box()->count(), 2);
}

TEST_F(EditorFixture, ChoosingABookOnThePageMakesItThePlansBook)
{
    startAndShow();
    openEditor();
    auto *findDic = field<QComboBox>("FindDic");
    findDic->setCurrentIndex(findDic->findText("CET4"));
    // Choosing the book on this page loads it as the plan's book without error, and the plan
    // page's chooser follows.
    Q_EMIT findDic->textActivated("CET4");
    EXPECT_EQ(asker->errors.join('\n').toStdString(), "");
    EXPECT_EQ(win.app().wordTable().text(1, 1), "apple");
    EXPECT_EQ(field<QComboBox>("choosedic")->currentText(), "CET4");
    EXPECT_EQ(box()->count(), 2);
    EXPECT_EQ(field("EditSimWord")->text(), "apple");
    button("EditNext")->trigger();
    retype(field("EditSimShiyi"), "volume");
    button("EditSave")->trigger();
    EXPECT_EQ(dir.read("Data/CET4.KM"), "apple\t/ap/\tfruit\t1\r\nbook\t/bk/\tvolume\t1\r\n");
    // The edit goes to CET4's second row, and GRE's file is unchanged byte for byte.
    EXPECT_EQ(dir.read("Data/GRE.KM"), kGre);
}

// Text a stored file cannot keep is refused before either file is touched.
TEST_F(EditorFixture, EveryRefusedTextLeavesBothFilesUnchanged)
{
    const struct {
        const char *field;
        const char *text;
    } cases[] = {
        {"EditSimShiyi", "quiet\tstill"}, {"EditSimWord", "ca\nlm"},  {"EditSimYinbiao", "k\ram"},
        {"item_e", ""},                   {"item_e", "[calm"},       {"item_e", "=calm"},
        {"Shiyi_e", "still # quiet"},     {"ShiYi_c", "a]b"},        {"EditSyno", "a%^b"},
        {"Edit_Leibi", "10$"},            {"EditAn", "x&*y"},        {"EditZMYinbiao", "a@b"},
    };
    startAndShow();
    win.app().session().showRow(4);
    openEditor();
    const QByteArray before = files();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        asker->errors.clear();
        QLineEdit *edit = field(c.field);
        edit->setText(QString::fromUtf8(c.text));
        // setText clears the modified flag, so the field is marked changed by hand, as typing
        // would mark it.
        edit->setModified(true);
        button("EditSave")->trigger();
        EXPECT_EQ(files(), before);
        EXPECT_EQ(asker->errors.size(), 1);
        // The text stays for the user to mend.
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.text));
        // Shows the stored entry again.
        button("EditFirst")->trigger();
        button("EditLast")->trigger();
    }
    // Sample lines keep their breaks; a separator inside them is refused.
    auto *samples = field<QPlainTextEdit>("MemoSamples");
    // A line break is kept in the samples, but the sample separator inside them is refused.
    samples->setPlainText("one\ntwo &Sample: three");
    // setPlainText leaves the document unmarked, so it is marked changed here.
    samples->document()->setModified(true);
    asker->errors.clear();
    button("EditSave")->trigger();
    EXPECT_EQ(files(), before);
    EXPECT_EQ(asker->errors.size(), 1);
}

TEST_F(EditorFixture, LeavingThePageAsksToSaveAndNoPutsTheEntryBack)
{
    startAndShow();
    openEditor();
    retype(field("EditSimShiyi"), "reduce");
    asker->answers = {false};
    // F4 leaves the page and asks once. No restores the stored meaning "lessen", clears the
    // modified mark and leaves the file as written.
    test::typeKey(test::child<QLineEdit>(*win, "Input"), Qt::Key_F4);
    EXPECT_EQ(asker->questions.size(), 1);
    EXPECT_EQ(field("EditSimShiyi")->text(), "lessen");
    EXPECT_FALSE(test::child<EditorPage>(*win, "TabSheet5")->wordModified());
    EXPECT_EQ(dir.read("Data/GRE.KM"), kGre);

    openEditor();
    retype(field("EditSimShiyi"), "reduce");
    test::typeKey(test::child<QLineEdit>(*win, "Input"), Qt::Key_F4); // Yes
    EXPECT_TRUE(dir.read("Data/GRE.KM").startsWith("abate\t/a/\treduce\t1\r\n"));
}

TEST_F(EditorFixture, QuittingWithChangedFieldsAsksToSaveThem)
{
    startAndShow();
    openEditor();
    // abate has no details record yet, so these edits make a new one.
    retype(field("item_e"), "abate");
    retype(field("Shiyi_e"), "to lessen");
    win.app().exitSequence().quit();
    // Quitting asks at least twice, and the new record ends up in both files.
    ASSERT_GE(asker->questions.size(), 2);
    // The index gains abate=1, and the record is appended with its empty fields in place.
    EXPECT_TRUE(dir.read("Dic/borel_word.idx").contains("abate=1"));
    EXPECT_TRUE(dir.read("Dic/borel_word.km").endsWith("abate#[]@to lessen$%^&Sample:&*&\r\n"));
}

TEST_F(EditorFixture, ABookThatCannotBeLoadedLeavesTheLoadedOneChosen)
{
    // GONE.KM is listed but never written, so choosing it fails to load.
    dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\nGONE=GONE.KM\r\n[DicName]\r\nGRE.KM=GRE\r\nGONE.KM=GONE\r\n"
                           "[Detail_Dic]\r\npath=\\Dic\\\r\n");
    startAndShow();
    openEditor();
    auto *findDic = field<QComboBox>("FindDic");
    findDic->setCurrentIndex(findDic->findText("GONE"));
    Q_EMIT findDic->textActivated("GONE");
    EXPECT_EQ(asker->errors.size(), 1);
    // After the failure the chooser returns to GRE and the list keeps GRE's three words, so edits
    // still save to GRE.
    EXPECT_EQ(findDic->currentText(), "GRE");
    EXPECT_EQ(box()->count(), 3);
    button("EditNext")->trigger();
    retype(field("EditSimShiyi"), "lively");
    button("EditSave")->trigger();
    EXPECT_TRUE(dir.read("Data/GRE.KM").contains("brisk\t/b/\tlively\t2\r\n"));
}

// The list's selection can move (arrow keys in the list) while the fields
// still show another entry: the fields go to the row they came from.
TEST_F(EditorFixture, SaveWritesTheShownRowNotTheSelectedOne)
{
    startAndShow();
    openEditor();
    retype(field("EditSimShiyi"), "reduce");
    box()->list()->setFocus();
    // Down moves the list's selection to brisk while the fields still show abate. The save writes
    // row 1, the row the fields came from.
    QTest::keyClick(box()->list(), Qt::Key_Down);
    ASSERT_EQ(box()->currentIndex(), 1);
    button("EditSave")->trigger();
    EXPECT_EQ(dir.read("Data/GRE.KM"),
              "abate\t/a/\treduce\t1\r\nbrisk\t/b/\tquick\t2\r\n\t\t\t\r\ncalm\t/c/\tquiet\t3\r\n");
}

TEST_F(EditorFixture, TheLanguageFileGivesTheWordBoxItsPrompt)
{
    // The MainWin section's InputListBox key supplies the word box's placeholder text.
    dir.write("Lang/CHS.ini", "[MainWin]\r\nInputListBox=<type a word>\r\n");
    startAndShow();
    EXPECT_EQ(box()->edit()->placeholderText(), "<type a word>");
}
