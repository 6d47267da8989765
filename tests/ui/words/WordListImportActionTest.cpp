/*
 * Tests WordListImportAction. The user picks a text file of words and names a new book and its
 * file. The words are then looked up in the listed books and written to that file, and the table
 * switches to the new book. The fixture loads GRE.KM into the table, and run lists GRE and CET for
 * lookup. run also counts wordTableRequested and collects the names sent with bookImported. The
 * FakeAsker supplies the file path, the two names and the yes/no answer on filling in definitions.
 */
#include "ui/words/WordListImportAction.h"

#include "core/base/AppContext.h"
#include "core/lookup/WordBookDictionary.h"
#include "core/words/WordTable.h"
#include "support/TempDir.h"
#include "ui/support/FakeAsker.h"
#include "ui/base/Gauge.h"
#include "ui/base/ProgressWindow.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <deque>

using namespace tarvel;

namespace {

struct ImportFixture : ::testing::Test {
    test::TempDir dir;
    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    std::unique_ptr<AppContext> ctx;
    WordTable table;
    QWidget parent;
    ProgressWindow progress;
    int tableRequests = 0;
    QStringList imported;

    void SetUp() override
    {
        dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\nCET=CET.KM\r\n[DicName]\r\nGRE.KM=GRE\r\nCET.KM=CET\r\n"
                               "[Dic]\r\nDicPath=Data\r\n");
        dir.write("Data/GRE.KM", "abate\t/a/\tgre-def\t1\r\n");
        dir.write("Data/CET.KM", "abate\t/b/\tcet-def\t2\r\nzeal\t/z/\tcet-zeal\t\r\n");
        ctx = std::make_unique<AppContext>(dir.path());
        qint16 type = 4;
        table.readBook(dir.file("Data/GRE.KM"), type);
        table.setFilePath(dir.file("Data/GRE.KM"));
    }

    void run()
    {
        lookup::WordBookShelf books(*ctx);
        WordListImportAction action(*ctx, *asker, table, books,
                                    [] { return QList<CatalogueItem>{{"GRE", true}, {"CET", true}}; }, progress, &parent);
        QObject::connect(&action, &WordListImportAction::wordTableRequested, [this] { ++tableRequests; });
        QObject::connect(&action, &WordListImportAction::bookImported, [this](const QString &n) { imported << n; });
        action.importWordList();
    }
};

} // namespace

TEST_F(ImportFixture, ListBecomesAFilledBookWithProgress)
{
    // Spaces around each word are trimmed. The empty line is kept as an empty line, and nowhere,
    // found in no book, is written bare. The file then ends with an extra CR LF, and entries have
    // three fields with no level.
    dir.write("list.txt", " zeal\r\n\r\nabate \r\nnowhere");
    asker->files = {dir.file("list.txt")};
    asker->inputs = {QString("Mine"), QString("Mine.KM")};
    std::vector<int> rows;
    // A value is recorded negated when the progress window is hidden at that moment. The expected
    // 2 to 5 therefore shows that every step of the four lines came while it was visible.
    QObject::connect(progress.gauge2(), &Gauge::progressChanged, [&](int v) {
        rows.push_back(progress.isVisible() ? v : -v);
    });
    run();
    EXPECT_TRUE(asker->errors.isEmpty()) << asker->errors.join('\n').toStdString();
    EXPECT_EQ(tableRequests, 1);
    EXPECT_EQ(imported, QStringList{"Mine"});
    EXPECT_EQ(asker->questions.size(), 1);
    EXPECT_EQ(dir.read("Data/Mine.KM"), "zeal\t/z/\tcet-zeal\r\n\r\nabate\t/a/\tgre-def\r\nnowhere\r\n\r\n");
    EXPECT_EQ(rows, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_FALSE(progress.isVisible());
    // Afterwards the table shows the new book unmodified, and Setup.ini maps Mine to Mine.KM.
    EXPECT_EQ(table.sheetName(table.sheet()), "Mine");
    EXPECT_FALSE(table.modified());
    EXPECT_EQ(ctx->setupIni().readString("FileName", "Mine", ""), "Mine.KM");
}

TEST_F(ImportFixture, NoToTheQuestionLeavesTheWordsUnfilled)
{
    dir.write("list.txt", "abate\n");
    asker->files = {dir.file("list.txt")};
    asker->inputs = {QString("Mine"), QString("Mine.KM")};
    asker->answers = {false};
    run();
    // Without filling, only the word is written, followed by the same trailing empty line.
    EXPECT_EQ(dir.read("Data/Mine.KM"), "abate\r\n\r\n");
}

TEST_F(ImportFixture, UnsavedEditsOfTheLoadedBookAreSavedFirst)
{
    // Level 7 is set but not saved, and the import must write GRE.KM before it switches the table
    // to the new book.
    table.setText(1, 4, "7");
    dir.write("list.txt", "zeal\n");
    asker->files = {dir.file("list.txt")};
    asker->inputs = {QString("Mine"), QString("Mine.KM")};
    run();
    EXPECT_EQ(dir.read("Data/GRE.KM"), "abate\t/a/\tgre-def\t7\r\n");
    EXPECT_TRUE(dir.exists("Data/Mine.KM"));
}

TEST_F(ImportFixture, RefusedNamesAndCancelWriteNothing)
{
    const QByteArray setup = dir.read("Setup.ini");
    // Inputs are taken in order, book name first and then file name, and nullopt cancels that
    // input.
    for (const auto &answers : std::vector<std::deque<std::optional<QString>>>{
             {QString("GRE")},                        // taken name
             {QString("Mine"), QString("GRE.KM")},    // existing file
             {QString("Mine"), QString("..\\..\\x")}, // out of the folder
             {std::nullopt},                          // cancelled
             {QString("Mine"), std::nullopt}}) {
        asker->inputs = answers;
        run();
    }
    // Each of the three refusals raises one error and the two cancels raise none. No fill question
    // is asked, and Setup.ini, the table and GRE.KM are all left unchanged.
    EXPECT_EQ(asker->errors.size(), 3);
    EXPECT_TRUE(asker->questions.isEmpty());
    EXPECT_EQ(dir.read("Setup.ini"), setup);
    EXPECT_EQ(table.numSheets(), 1);
    EXPECT_EQ(dir.read("Data/GRE.KM"), "abate\t/a/\tgre-def\t1\r\n");
}
