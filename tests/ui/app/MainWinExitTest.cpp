#include "core/base/AppContext.h"
#include "ui/support/Child.h"
#include "support/TempDir.h"
#include "ui/support/FakeAsker.h"
#include "ui/support/FakePlatform.h"
#include "ui/support/Running.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTabWidget>
#include <QTableView>


#include <gtest/gtest.h>

using namespace tarvel;

namespace {

struct MainWinFixture : ::testing::Test {
    test::TempDir dir;
    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    test::FakePlatform fakes{asker};

    void SetUp() override
    {
        dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\n[DicName]\r\nGRE.KM=GRE\r\n[Search]\r\nPath=Search\r\n");
        dir.write("Data/GRE.KM", "abate\t/a/\tx\t1\r\nabet\t/b/\ty\t2\r\n");
        dir.write("Lang/CHS.ini", "[Message]\r\n111=Quit?\r\n");
        dir.write("Search/~$tmpSearchResult.htm", "<html></html>");
    }

    test::Running start(AppContext &ctx)
    {
        return fakes.start(ctx);
    }
};

} // namespace

TEST_F(MainWinFixture, StartUpLoadsTheBookIntoTheBrowseGrid)
{
    AppContext ctx(dir.path());
    auto win = start(ctx);
    EXPECT_EQ(win.app().wordTable().maxRow(), 2);
    auto *grid = win->findChild<QTableView *>("F1Book1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_TRUE(asker->errors.isEmpty());
}

TEST_F(MainWinFixture, ExitSavesAsksAndNoKeepsRunning)
{
    AppContext ctx(dir.path());
    auto win = start(ctx);
    win->show();
    win.app().wordTable().setText(1, 4, "5");
    asker->answers = {false};
    win.app().exitSequence().quit();
    EXPECT_EQ(asker->questions, QStringList{"Quit?"});
    EXPECT_TRUE(win->isVisible());
    // Already saved before the question: the temporary page is gone, the book and settings written.
    EXPECT_FALSE(dir.exists("Search/~$tmpSearchResult.htm"));
    EXPECT_EQ(dir.read("Data/GRE.KM"), QByteArray("abate\t/a/\tx\t5\r\nabet\t/b/\ty\t2\r\n"));
    EXPECT_TRUE(dir.read("Setup.ini").contains("[Position]"));

    asker->answers = {true};
    win.app().exitSequence().quit();
    EXPECT_FALSE(win->isVisible());
}

TEST_F(MainWinFixture, FailedSaveAsksAndNoKeepsEverythingInMemory)
{
    AppContext ctx(dir.path());
    auto win = start(ctx);
    win->show();
    win.app().wordTable().setText(2, 1, "changed");
    // The book's file cannot be replaced: a folder stands in its place.
    QFile::remove(dir.file("Data/GRE.KM"));
    QDir().mkpath(dir.file("Data/GRE.KM"));
    asker->answers = {false};
    win.app().exitSequence().quit();
    ASSERT_EQ(asker->questions.size(), 1);
    EXPECT_TRUE(asker->questions[0].startsWith(ctx.messageText("701", QStringList{""})));
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(win.app().wordTable().text(2, 1), "changed");

    // Yes quits without saving.
    asker->answers = {true};
    win.app().exitSequence().quit();
    EXPECT_FALSE(win->isVisible());
}

TEST_F(MainWinFixture, ClosingByTheWindowManagerSavesTheBook)
{
    AppContext ctx(dir.path());
    auto win = start(ctx);
    win->show();
    win.app().wordTable().setText(1, 1, "abated");
    win->close();
    EXPECT_FALSE(win->isVisible());
    EXPECT_TRUE(asker->questions.isEmpty());
    EXPECT_TRUE(dir.read("Data/GRE.KM").startsWith("abated\t"));
}

TEST_F(MainWinFixture, HelpOpensTheDocumentThroughTheDesktop)
{
    AppContext ctx(dir.path());
    auto win = start(ctx);
    win.app().openHelp();
    ASSERT_EQ(fakes.opened.size(), 1);
    EXPECT_EQ(fakes.opened[0], dir.path() + "/Help.doc");
}

TEST(MainWinEmptyFolder, StartsWithTheDefaultsAndReportsTheMissingBook)
{
    test::TempDir empty;
    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    test::FakePlatform fakes{asker};
    AppContext ctx(empty.path());
    auto win = fakes.start(ctx);
    ASSERT_EQ(asker->errors.size(), 1);
    EXPECT_EQ(asker->errors[0], ctx.messageText("700", QStringList{empty.path() + "/Data/GRE.KM"}));
    EXPECT_EQ(win.app().wordTable().maxRow(), 0);
    EXPECT_EQ(ctx.planIni().path(), empty.path() + "\\StudyPlan\\_DefaultPlan.ini");
    // Nothing was written by starting.
    EXPECT_TRUE(QDir(empty.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// Without a catalogue entry for the plan's book every exit failed with
// "Unable to write to .../Data/".
TEST(MainWinNoCatalogue, SavesTheBookWhereItWasReadAndTheSettings)
{
    test::TempDir dir;
    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    test::FakePlatform fakes{asker};
    dir.write("Data/GRE.KM", "abate\t/a/\tx\t1\r\n");
    dir.write("Setup.ini", "[Search]\r\nPath=Search\r\n");
    AppContext ctx(dir.path());
    auto win = fakes.start(ctx);
    win->show();
    EXPECT_TRUE(asker->errors.isEmpty()) << asker->errors.join("\n").toStdString();
    win.app().wordTable().setText(1, 4, "3");
    win.app().exitSequence().quit();
    ASSERT_EQ(asker->questions.size(), 1); // only the exit question
    EXPECT_FALSE(win->isVisible());
    EXPECT_EQ(dir.read("Data/GRE.KM"), "abate\t/a/\tx\t3\r\n");
    EXPECT_TRUE(dir.read("Setup.ini").contains("[Position]"));
    EXPECT_TRUE(dir.exists("StudyPlan/_DefaultPlan.ini"));
}

// Every exit rewrote the book: a second run's stale copy over the first
// run's save, LF line ends turned into CR LF, and a read-only book made
// every exit ask whether to quit without saving.
TEST_F(MainWinFixture, AnExitWithoutEditsLeavesTheBookAsItIs)
{
    const QByteArray lf = "abate\t/a/\tx\t1\nabet\t/b/\ty\t2\n";
    dir.write("Data/GRE.KM", lf);
    AppContext ctx(dir.path());
    auto win = start(ctx);
    win->show();
    // Meanwhile another run saves an edit and makes the file read-only.
    const QByteArray theirs = "abate\t/a/\tx\t7\nabet\t/b/\ty\t2\n";
    dir.write("Data/GRE.KM.new", theirs);
    QFile::remove(dir.file("Data/GRE.KM"));
    QFile::rename(dir.file("Data/GRE.KM.new"), dir.file("Data/GRE.KM"));
    QFile::setPermissions(dir.file("Data/GRE.KM"), QFile::ReadOwner);
    asker->answers = {true};
    win.app().exitSequence().quit();
    EXPECT_EQ(asker->questions, QStringList{"Quit?"});
    EXPECT_FALSE(win->isVisible());
    EXPECT_EQ(dir.read("Data/GRE.KM"), theirs);
}

// A missing book skipped the rest of the start: language, web settings and
// the stored page were never applied; and the exit then saved the empty
// table, failed and asked whether to quit without saving.
TEST(MainWinEmptyFolder, StartsWithWhatLoadedAndClosesWithoutWritingABook)
{
    test::TempDir dir;
    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    test::FakePlatform fakes{asker};
    dir.write("Lang/CHS.ini", "[Message]\r\n111=Quit?\r\n[MainWin]\r\nmnExit=Leave\r\n");
    dir.write("Setup.ini", "[Layout]\r\nActiveMainPanel=3\r\n");
    AppContext ctx(dir.path());
    auto win = fakes.start(ctx);
    win->show();
    ASSERT_EQ(asker->errors.size(), 1);
    EXPECT_EQ(asker->errors[0], ctx.messageText("700", QStringList{dir.path() + "/Data/GRE.KM"}));
    // The steps after the book's ran.
    EXPECT_EQ(test::child<QAction>(*win, "mnExit")->text(), "Leave");
    EXPECT_EQ(test::child<QTabWidget>(*win, "PageControl")->currentIndex(), int(Page::Browse));

    win.app().exitSequence().quit();
    EXPECT_EQ(asker->questions, QStringList{"Quit?"});
    EXPECT_FALSE(win->isVisible());
    EXPECT_FALSE(QDir(dir.file("Data")).exists());
    EXPECT_TRUE(dir.read("Setup.ini").contains("[Position]"));

    // Closed by the window manager: the same, without any question.
    asker->questions.clear();
    auto again = fakes.start(ctx);
    again->show();
    again->close();
    EXPECT_TRUE(asker->questions.isEmpty());
    EXPECT_FALSE(again->isVisible());
    EXPECT_FALSE(QDir(dir.file("Data")).exists());
}

// Quitting without saving the book also dropped Setup.ini and the plan.
TEST_F(MainWinFixture, QuitWithoutSavingTheBookStillSavesTheSettingsAndPlan)
{
    AppContext ctx(dir.path());
    auto win = start(ctx);
    win->show();
    win.app().wordTable().setText(1, 4, "5"); // an edit to save
    QFile::remove(dir.file("Data/GRE.KM"));
    QDir().mkpath(dir.file("Data/GRE.KM"));
    asker->answers = {true};
    win.app().exitSequence().quit();
    ASSERT_EQ(asker->questions.size(), 1);
    EXPECT_TRUE(asker->questions[0].startsWith(ctx.messageText("701", QStringList{""})));
    EXPECT_FALSE(win->isVisible());
    EXPECT_TRUE(dir.read("Setup.ini").contains("[Position]"));
    EXPECT_TRUE(dir.exists("StudyPlan/_DefaultPlan.ini"));
    EXPECT_TRUE(QFileInfo(dir.file("Data/GRE.KM")).isDir());
}

TEST_F(MainWinFixture, ClosingTheWindowClosesTheAboutWindowWithIt)
{
    AppContext ctx(dir.path());
    auto win = start(ctx);
    win->show();
    test::child<QAction>(*win, "mnAbout")->trigger();
    QWidget *about = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "AboutWin")
            about = w;
    }
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(about->isVisible());
    win->close();
    EXPECT_FALSE(win->isVisible());
    // An open about window would keep the program running after its window closed.
    EXPECT_FALSE(about->isVisible());
}

// The exit command removed the temporary result page; a close by the window
// manager left it behind.
TEST_F(MainWinFixture, ClosingByTheWindowManagerRemovesTheTemporaryResultPage)
{
    AppContext ctx(dir.path());
    auto win = start(ctx);
    win->show();
    ASSERT_TRUE(dir.exists("Search/~$tmpSearchResult.htm"));
    win->close();
    EXPECT_FALSE(win->isVisible());
    EXPECT_FALSE(dir.exists("Search/~$tmpSearchResult.htm"));
}

// A damaged settings, plan or language file left every setting at its
// default without a word.
TEST_F(MainWinFixture, ADamagedSettingsFileIsReportedOnceAtStart)
{
    const QByteArray junk = "\x89PNG\r\n\x1a\n\xff\xfe\x01\x02 not settings";
    const struct {
        const char *file; // nullptr: every file as it should be
        const char *shown;
    } cases[] = {
        {nullptr, nullptr},
        {"Setup.ini", "Setup.ini"},
        {"StudyPlan/_DefaultPlan.ini", "_DefaultPlan.ini"},
        {"Lang/CHS.ini", "CHS.ini"},
    };
    for (const auto &c : cases) {
        SetUp();
        dir.write("StudyPlan/_DefaultPlan.ini", "[Plan]\r\nSpeed=1000\r\n");
        if (c.file)
            dir.write(QString::fromLatin1(c.file), junk);
        asker->informations.clear();
        AppContext ctx(dir.path());
        auto win = start(ctx);
        QApplication::processEvents();
        QApplication::processEvents();
        if (!c.shown) {
            EXPECT_TRUE(asker->informations.isEmpty()) << asker->informations.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(asker->informations.size(), 1) << c.file;
        EXPECT_TRUE(asker->informations.first().contains(QString::fromLatin1(c.shown)))
            << asker->informations.first().toStdString();
    }
}
