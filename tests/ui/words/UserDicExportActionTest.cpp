/*
 * Tests UserDicExportAction against a temporary folder whose Setup.ini points books at Data and
 * whose default plan names MyDic.KM as the user dictionary, which holds two entries. The FakeAsker
 * hands out queued file paths and yes/no answers and records questions, file prompts and errors.
 * Each case therefore sets its answers first, then calls exportForAnki or exportAsWordBook, and
 * then reads back the files and those records.
 */
#include "core/base/AppContext.h"
#include "core/words/WordBook.h"
#include "support/TempDir.h"
#include "ui/support/FakeAsker.h"
#include "ui/words/UserDicExportAction.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

struct ExportActionFixture : ::testing::Test {
    test::TempDir dir;
    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    void SetUp() override
    {
        dir.write("Setup.ini", "[Dic]\r\nDicPath=Data\r\n[FileName]\r\nGRE=GRE.KM\r\n");
        dir.write("StudyPlan/_DefaultPlan.ini", "[MyDic]\r\nFileName=MyDic.KM\r\n");
        dir.write("Data/MyDic.KM", "go\t/g/\tqu\t1\r\nrun\t/r/\tpao\t4\r\n");
    }
};

} // namespace

TEST_F(ExportActionFixture, AnkiFileReplacesAnExistingFileOnlyWhenTheUserSaysYes)
{
    AppContext ctx(dir.path());
    UserDicExportAction action(ctx, *asker, nullptr);
    // One file answer is queued for each export call that asks for a path, and both point at the
    // same file.
    asker->files = {dir.file("words.txt"), dir.file("words.txt")};

    dir.write("words.txt", "the user's own");
    // The file already exists, so an overwrite question is asked. Answering no leaves its contents
    // alone and the call returns false.
    asker->answers = {false};
    EXPECT_FALSE(action.exportForAnki());
    EXPECT_EQ(asker->questions.size(), 1);
    EXPECT_EQ(dir.read("words.txt"), "the user's own");

    asker->answers = {true};
    EXPECT_TRUE(action.exportForAnki());
    // endsWith leaves room for anything written before the entries. Run comes before go, the
    // reverse of the file order. Each line holds the word, then phonetic and meaning joined by
    // <br>, then the level as a tarvel count tag.
    EXPECT_TRUE(dir.read("words.txt").endsWith("run\t/r/<br>pao\ttarvel count::4\ngo\t/g/<br>qu\ttarvel count::1\n"));

    // A new file: no question.
    asker->files = {dir.file("new.txt")};
    EXPECT_TRUE(action.exportForAnki());
    // The question count stays at two because saving to a path that does not exist yet asks
    // nothing.
    EXPECT_EQ(asker->questions.size(), 2);
    EXPECT_TRUE(dir.exists("new.txt"));
    EXPECT_TRUE(asker->errors.isEmpty());
}

TEST_F(ExportActionFixture, WordBookIsAddedAndOfferedForStudy)
{
    AppContext ctx(dir.path());
    UserDicExportAction action(ctx, *asker, nullptr);
    QSignalSpy added(&action, &UserDicExportAction::wordBookAdded);
    QSignalSpy study(&action, &UserDicExportAction::studyRequested);

    // The one yes accepts the offer to study the new book.
    asker->answers = {true};
    ASSERT_TRUE(action.exportAsWordBook());
    ASSERT_EQ(added.size(), 1);
    ASSERT_EQ(study.size(), 1);
    // Both signals carry the new book's name, and getFileName resolves that name through Setup.ini
    // to a file under Data.
    const QString name = study.at(0).at(0).toString();
    EXPECT_EQ(added.at(0).at(0).toString(), name);
    const QString file = wordbook::getFileName(ctx, name);
    ASSERT_FALSE(file.isEmpty());
    // Every level is reset to 0, and the order is reversed from MyDic.KM.
    EXPECT_EQ(dir.read("Data/" + file), "run\t/r/\tpao\t0\r\ngo\t/g/\tqu\t0\r\n");

    // No: the book stays in the catalogue, nothing is switched.
    asker->answers = {false};
    // Answering no still adds a book, so wordBookAdded fires again while studyRequested does not.
    ASSERT_TRUE(action.exportAsWordBook());
    EXPECT_EQ(added.size(), 2);
    EXPECT_EQ(study.size(), 1);
}

TEST_F(ExportActionFixture, EmptyOrMissingUserDictionaryIsReportedAndNothingIsWritten)
{
    // An empty string writes an empty dictionary file, and nullptr removes the file.
    const char *contents[] = {"", nullptr};
    for (const char *content : contents) {
        if (content)
            dir.write("Data/MyDic.KM", content);
        else
            QFile::remove(dir.file("Data/MyDic.KM"));
        AppContext ctx(dir.path());
        UserDicExportAction action(ctx, *asker, nullptr);
        asker->files = {dir.file("words.txt")};
        EXPECT_FALSE(action.exportAsWordBook());
        EXPECT_FALSE(action.exportForAnki());
        EXPECT_TRUE(asker->fileAsks.isEmpty());
        EXPECT_FALSE(dir.exists("words.txt"));
    }
    // Each content gives one error per call, four in all, and Setup.ini stays exactly as the
    // fixture wrote it.
    EXPECT_EQ(asker->errors.size(), 4);
    EXPECT_EQ(dir.read("Setup.ini"), "[Dic]\r\nDicPath=Data\r\n[FileName]\r\nGRE=GRE.KM\r\n");
}

TEST_F(ExportActionFixture, ANotebookWithoutAnyDefinitionMakesNoAnkiFile)
{
    // Neither entry has a meaning field, so there is nothing to put on a card.
    dir.write("Data/MyDic.KM", "recieve\t\t\t3\r\nstates\t/s/\t\t1\r\n");
    AppContext ctx(dir.path());
    UserDicExportAction action(ctx, *asker, nullptr);
    asker->files = {dir.file("words.txt")};
    EXPECT_FALSE(action.exportForAnki());
    EXPECT_TRUE(asker->fileAsks.isEmpty());
    EXPECT_FALSE(dir.exists("words.txt"));
    EXPECT_EQ(asker->errors.size(), 1);
}
