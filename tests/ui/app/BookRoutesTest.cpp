// Every way out of a word book keeps the learner's marks, and every book keeps
// the plan's place in it.

#include "ui/app/FrameFixture.h"
#include "ui/lookup/EditorPage.h"
#include "ui/study/DisplayPage.h"
#include "ui/study/PlanPage.h"
#include "core/study/StudySession.h"
#include "ui/base/TrackBar.h"
#include "ui/words/WordListImportAction.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>

#include <functional>

using namespace tarvel;

namespace {

QByteArray rowsOf(const char *prefix, int n)
{
    QByteArray book;
    for (int r = 1; r <= n; ++r)
        book += prefix + QByteArray::number(r) + "\t/p/\tdef\t\r\n";
    return book;
}

struct BookFolder : test::FrameFixture {
    void SetUp() override
    {
        FrameFixture::SetUp();
        dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\nCET4=CET4.KM\r\n[DicName]\r\nGRE.KM=GRE\r\nCET4.KM=CET4\r\n"
                               "[Dic]\r\nDicPath=Data\r\n[Search]\r\nPath=Search\r\n");
        dir.write("StudyPlan/_DefaultPlan.ini", "[Plan]\r\nDefaultBook=GRE.KM\r\n[MyDic]\r\nFileName=my.km\r\n");
        dir.write("Data/GRE.KM", "abate\t/a/\tx\t\r\nabet\t/b/\ty\t\r\n");
        dir.write("Data/CET4.KM", "apple\t/ap/\tfruit\t\r\n");
        dir.write("Data/my.km", "zeal\t/z/\tardour\t1\r\n");
        dir.write("Lang/CHS.ini", "[Message]\r\n111=Quit?\r\n");
        dir.write("list.txt", "zebra\r\nzenith\r\nzero\r\n");
    }

    static PlanPage *plan(MainWindow &win) { return test::child<PlanPage>(win, "TabSheet1"); }
    static QString shownWord(MainWindow &win) { return test::child<QLabel>(win, "StandWinEnu")->text().trimmed(); }

    static void choose(MainWindow &win, const char *box, const QString &book)
    {
        auto *combo = test::child<QComboBox>(win, box);
        combo->setCurrentIndex(combo->findText(book));
        Q_EMIT combo->textActivated(book);
    }

    // The word-list import answered: a three-word list as book "Mine".
    void answerImport()
    {
        asker->inputs = {QString("Mine"), QString("Mine.KM")};
        asker->files = {dir.file("list.txt")};
    }
};

// A way out of the book that holds a marked word.
struct Route {
    const char *name;
    std::function<void(BookFolder &, Application &)> leave;
    // The book itself holds the mark afterwards (otherwise only its log).
    bool bookSaved = true;
};

const Route kRoutes[] = {
    {"SwitchOnThePlanPage", [](BookFolder &, Application &app) { BookFolder::choose(app.window(), "choosedic", "CET4"); }},
    {"SwitchFromTheEditor",
     [](BookFolder &, Application &app) {
         app.window().navigator().openPage(Page::Editor);
         BookFolder::choose(app.window(), "FindDic", "CET4");
     }},
    {"StripClose",
     [](BookFolder &, Application &app) {
         BookFolder::act(app.window(), "mnShowMiniWin")->trigger();
         BookFolder::act(app.window(), "MiniBtnClose")->trigger();
         EXPECT_FALSE(app.window().isVisible());
     }},
    {"TrayQuit",
     [](BookFolder &f, Application &app) {
         f.asker->answers = {true};
         // The tray's menu holds the strip menu's commands.
         ASSERT_TRUE(f.fakes.tray->menu);
         for (QAction *a : f.fakes.tray->menu->actions()) {
             if (a->objectName() == "N8")
                 a->trigger();
         }
         EXPECT_FALSE(app.window().isVisible());
     }},
    {"ExportThenStudy",
     [](BookFolder &f, Application &app) {
         f.asker->answers = {true};
         BookFolder::act(app.window(), "mnExportWordBook")->trigger();
         EXPECT_EQ(app.wordTable().text(1, 1), "zeal");
     }},
    {"WordListImport",
     [](BookFolder &f, Application &app) {
         f.answerImport();
         f.asker->answers = {false}; // no lookup of the words
         BookFolder::act(app.window(), "CustomItemInputList")->trigger();
         EXPECT_EQ(app.wordTable().text(1, 1), "zebra");
     }},
    {"ExitYes",
     [](BookFolder &f, Application &app) {
         f.asker->answers = {true};
         BookFolder::act(app.window(), "mnExit")->trigger();
         EXPECT_FALSE(app.window().isVisible());
     }},
    {"ExitNo",
     [](BookFolder &f, Application &app) {
         f.asker->answers = {false};
         BookFolder::act(app.window(), "mnExit")->trigger();
         EXPECT_TRUE(app.window().isVisible());
     }},
    // Killed: nothing saves the book, the mark lives in its log.
    {"NoWayOut", [](BookFolder &, Application &) {}, false},
};

struct BookRoutes : BookFolder, ::testing::WithParamInterface<Route> {};

} // namespace

TEST_P(BookRoutes, AMarkMadeBeforeIsThereAfterARestart)
{
    const Route &route = GetParam();
    {
        auto win = start();
        win->show();
        // Alt, a click on the display and on the strip's word all come here.
        win.app().session().showRow(2);
        win.app().session().mark();
        ASSERT_EQ(win.app().wordTable().text(2, 4), "1");
        route.leave(*this, win.app());
        EXPECT_TRUE(asker->errors.isEmpty()) << asker->errors.join('\n').toStdString();
        const bool inBook = dir.read("Data/GRE.KM") == "abate\t/a/\tx\t\r\nabet\t/b/\ty\t1\r\n";
        EXPECT_EQ(inBook, route.bookSaved);
    }
    // A new start on the same folder, back in the book.
    auto win = start();
    if (win.app().wordTable().text(1, 1) != "abate")
        choose(*win, "choosedic", "GRE");
    ASSERT_EQ(win.app().wordTable().text(2, 1), "abet");
    EXPECT_EQ(win.app().wordTable().text(2, 4), "1");
}

INSTANTIATE_TEST_SUITE_P(Routes, BookRoutes, ::testing::ValuesIn(kRoutes),
                         [](const ::testing::TestParamInfo<Route> &p) { return std::string(p.param.name); });

// A save that fails on the way to another book is asked about: no stays in
// the book with the changes in memory, yes goes on and the mark stays in the
// book's log.
TEST_F(BookFolder, ASwitchWhoseSaveFailsAsksAndNoStays)
{
    auto win = start();
    win.app().session().showRow(2);
    win.app().session().mark();
    // The book's file cannot be replaced: a folder stands in its place.
    QFile::remove(dir.file("Data/GRE.KM"));
    QDir().mkpath(dir.file("Data/GRE.KM/x"));
    asker->answers = {false};
    choose(*win, "choosedic", "CET4");
    ASSERT_EQ(asker->questions.size(), 1);
    EXPECT_TRUE(asker->questions[0].startsWith(ctx->messageText("701", QStringList{""})));
    EXPECT_EQ(win.app().wordTable().text(2, 4), "1");
    EXPECT_EQ(test::child<QComboBox>(*win, "choosedic")->currentText(), "GRE");

    asker->answers = {true};
    choose(*win, "choosedic", "CET4");
    EXPECT_EQ(win.app().wordTable().text(1, 1), "apple");
    EXPECT_TRUE(dir.read("Data/GRE.KM.studylog").contains("\tmark\t"));
}

// A log that cannot be written costs the mark nothing but its safety until
// the next save, and the user is told.
TEST_F(BookFolder, AMarkThatCannotBeLoggedIsSaidAndKeptForTheSave)
{
    QDir().mkpath(dir.file("Data/GRE.KM.studylog"));
    auto win = start();
    win.app().session().showRow(2);
    win.app().session().mark();
    ASSERT_EQ(asker->errors.size(), 1);
    EXPECT_TRUE(asker->errors[0].contains(ctx->messageText("701", QStringList{""})))
        << asker->errors[0].toStdString();
    EXPECT_EQ(win.app().wordTable().text(2, 4), "1");
    act(*win, "mnSaveDic")->trigger();
    EXPECT_EQ(dir.read("Data/GRE.KM"), "abate\t/a/\tx\t\r\nabet\t/b/\ty\t1\r\n");
}

// The strip's close asks about a book it cannot save, as the exit does.
TEST_F(BookFolder, StripCloseOfABookThatCannotBeSavedAsks)
{
    auto win = start();
    win->show();
    win.app().wordTable().setText(1, 1, "changed");
    QFile::remove(dir.file("Data/GRE.KM"));
    QDir().mkpath(dir.file("Data/GRE.KM/x"));
    asker->answers = {false};
    act(*win, "MiniBtnClose")->trigger();
    EXPECT_TRUE(win->isVisible());
    ASSERT_EQ(asker->questions.size(), 1);
    asker->answers = {true};
    act(*win, "MiniBtnClose")->trigger();
    EXPECT_FALSE(win->isVisible());
}

namespace {

struct Places : BookFolder {
    void SetUp() override
    {
        BookFolder::SetUp();
        dir.write("Data/GRE.KM", rowsOf("gre", 40));
        dir.write("Data/CET4.KM", rowsOf("cet", 30));
        dir.write("StudyPlan/_DefaultPlan.ini",
                  "[Plan]\r\nDefaultBook=GRE.KM\r\nFrom01=25\r\nEnd01=12\r\n[MyDic]\r\nFileName=my.km\r\n");
    }
    static study::BookPlace place(Application &app) { return app.session().place(); }
    static void setPlace(MainWindow &win, int from, int quantity)
    {
        test::child<TrackBar>(*plan(win), "start_Pos")->setValue(from);
        test::child<TrackBar>(*plan(win), "End01")->setValue(quantity);
    }
};

} // namespace

TEST_F(Places, EachBookKeepsItsOwnPlace)
{
    {
        auto win = start();
        EXPECT_EQ(place(win.app()), (study::BookPlace{25, 12}));
        choose(*win, "choosedic", "CET4");
        // A book never studied starts at its first row with the plan's
        // default group size.
        EXPECT_EQ(place(win.app()), (study::BookPlace{1, 10}));
        setPlace(*win, 7, 5);
        choose(*win, "choosedic", "GRE");
        EXPECT_EQ(place(win.app()), (study::BookPlace{25, 12}));
        choose(*win, "choosedic", "CET4");
        EXPECT_EQ(place(win.app()), (study::BookPlace{7, 5}));
        setPlace(*win, 8, 6);
        asker->answers = {true};
        act(*win, "mnExit")->trigger();
    }
    // Across a restart: the book left at exit and the others.
    auto win = start();
    EXPECT_EQ(win.app().wordTable().text(1, 1), "cet1");
    EXPECT_EQ(place(win.app()), (study::BookPlace{8, 6}));
    choose(*win, "choosedic", "GRE");
    EXPECT_EQ(place(win.app()), (study::BookPlace{25, 12}));
}

// The new book is studied from its first row and its first step shows its
// own word, whether the player was running or not; the place in the book
// left is kept.
TEST_F(Places, StudyingTheExportedBookStartsAtItsFirstRow)
{
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "running" : "stopped");
        // Most looked-up first.
        dir.write("Data/my.km", "zeal\t/z/\tardour\t2\r\nzest\t/zs/\trelish\t1\r\n");
        auto win = start();
        win->show();
        study::StudySession &session = win.app().session();
        if (running) {
            session.play();
            session.step();
            ASSERT_TRUE(shownWord(*win).startsWith("gre"));
        }
        asker->answers = {true};
        act(*win, "mnExportWordBook")->trigger();
        ASSERT_EQ(win.app().wordTable().text(1, 1), "zeal");
        EXPECT_EQ(place(win.app()).from01, 1);
        EXPECT_NE(shownWord(*win).left(3), "gre");
        if (!running)
            session.play();
        session.step();
        EXPECT_EQ(shownWord(*win), "zeal");
        session.step();
        EXPECT_EQ(shownWord(*win), "zest");
        session.pause();

        choose(*win, "choosedic", "GRE");
        EXPECT_EQ(place(win.app()).end01, 12);
        EXPECT_EQ(win.app().wordTable().text(1, 1), "gre1");
        asker->answers = {true};
        act(*win, "mnExit")->trigger();
        // Back to the start for the second round.
        dir.write("StudyPlan/_DefaultPlan.ini",
                  "[Plan]\r\nDefaultBook=GRE.KM\r\nFrom01=25\r\nEnd01=12\r\n[MyDic]\r\nFileName=my.km\r\n");
    }
}

TEST_F(Places, AWordListImportKeepsThePlaceOfTheBookBefore)
{
    {
        auto win = start();
        setPlace(*win, 30, 20);
        answerImport();
        asker->answers = {false, true}; // no lookup; yes to the exit
        act(*win, "CustomItemInputList")->trigger();
        ASSERT_EQ(win.app().wordTable().text(1, 1), "zebra");
        // The new book is studied from its first row.
        EXPECT_EQ(place(win.app()).from01, 1);
        act(*win, "mnExit")->trigger();
    }
    auto win = start();
    EXPECT_EQ(win.app().wordTable().text(1, 1), "zebra");
    choose(*win, "choosedic", "GRE");
    EXPECT_EQ(place(win.app()), (study::BookPlace{30, 20}));
}
