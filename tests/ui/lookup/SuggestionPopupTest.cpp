/*
 * Drives the main window's word input end to end against a small dictionary folder that SetUp
 * writes: two word files, a search page template and a study plan. Typed letters fill the
 * suggestion list, which the test reads row by row through shown(). Backspace and further letters
 * narrow the list, and Escape hides it. Picking a word with Down and Return, or with a mouse
 * click, must put the word in the input and append its entry to Data/my.km. The fake platform
 * collects error messages, and the list of errors must stay empty.
 */
#include "core/base/AppContext.h"
#include "support/TempDir.h"
#include "ui/support/Running.h"
#include "ui/support/Child.h"
#include "ui/support/FakePlatform.h"
#include "ui/lookup/LookupController.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// Each test gets a fresh temporary folder, and the fake asker is shared with the fake platform so
// the test can read the errors it recorded.
struct SuggestionFixture : ::testing::Test {
    test::TempDir dir;
    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    test::FakePlatform fakes{asker};

    void SetUp() override
    {
        // GRE.KM and CET.KM are both listed under FileName, word files are read from Data, and the
        // template is read from Search.
        dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\nCET=CET.KM\r\n[DicName]\r\nGRE.KM=GRE\r\n"
                               "[Dic]\r\nDicPath=Data\r\n[Search]\r\nPath=Search\r\n");
        // abate is in both files with different entries, while Abacus appears only in CET and
        // starts with a capital letter, so matching the typed "AB" or "aba" must ignore case.
        dir.write("Data/GRE.KM", "abate\t/a/\tgre-def\t1\r\nabbey\t/e/\tabbey-def\t1\r\n");
        dir.write("Data/CET.KM", "abate\t/b/\tcet-def\t2\r\nAbacus\t/k/\tabacus-def\t2\r\n");
        dir.write("Search/Template.htm", "<html><body>\r\n<!-- @InsertBegin@ -->\r\n</body></html>\r\n");
        // The plan names my.km, and the assertions below read chosen words back from Data/my.km.
        dir.write("StudyPlan/_DefaultPlan.ini", "[MyDic]\r\nFileName=my.km\r\n");
    }

    // Returns the list's texts in row order, so a test can compare both the content and the order
    // of the suggestions.
    static QStringList shown(QListWidget *list)
    {
        QStringList words;
        for (int i = 0; i < list->count(); ++i)
            words << list->item(i)->text();
        return words;
    }
};

} // namespace

TEST_F(SuggestionFixture, TypingOffersWordsAndEnterOrAClickLooksTheChosenOneUp)
{
    AppContext ctx(dir.path());
    Application app(ctx, fakes.platform());
    app.start(nullptr);
    MainWindow &win = app.window();
    QLineEdit *input = test::child<QLineEdit>(win, "Input");
    auto *list = win.findChild<QListWidget *>("InputSuggestions");
    if (!list) {
        // The list is a window of its own, owned by its popup object.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "InputSuggestions")
                list = qobject_cast<QListWidget *>(w);
    }
    ASSERT_NE(list, nullptr);

    // "AB" matches the lowercase abate and abbey and the capitalised Abacus, and the shared abate
    // is offered only once.
    QTest::keyClicks(input, "AB");
    ASSERT_TRUE(list->isVisible());
    // The searched list's order: GRE's words, then CET's new ones.
    EXPECT_EQ(shown(list), QStringList({"abate", "abbey", "Abacus"}));
    // Backspace leaves "A", so after "bb" the prefix is "Abb" and only abbey remains.
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, "bb");
    EXPECT_EQ(shown(list), QStringList({"abbey"}));
    QTest::keyClick(input, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());

    // Down and Enter: the chosen word is looked up and recorded as shown.
    input->clear();
    QTest::keyClicks(input, "aba");
    EXPECT_EQ(shown(list), QStringList({"abate", "Abacus"}));
    // The first Down selects abate and the second moves on to Abacus, which Return then looks up.
    QTest::keyClick(input, Qt::Key_Down);
    QTest::keyClick(input, Qt::Key_Down);
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(input->text(), "Abacus");
    // The entry comes from CET, since GRE has no Abacus, but its last field is written as 1 where
    // CET's file has 2.
    EXPECT_EQ(dir.read("Data/my.km"), "Abacus\t/k/\tabacus-def\t1\r\n");

    // A click does the same.
    input->clear();
    QTest::keyClicks(input, "abb");
    ASSERT_TRUE(list->isVisible());
    // The item rectangle is in viewport coordinates, which is why the click goes to
    // list->viewport() and not to the list widget.
    const QRect rect = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(input->text(), "abbey");
    // The second lookup is appended after the first, so the file keeps both lines in lookup order.
    EXPECT_EQ(dir.read("Data/my.km"), "Abacus\t/k/\tabacus-def\t1\r\nabbey\t/e/\tabbey-def\t1\r\n");
    EXPECT_TRUE(asker->errors.isEmpty()) << asker->errors.join("\n").toStdString();
}
