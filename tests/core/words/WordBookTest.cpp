/*
 * Tests for WordTable and for the wordbook functions that load and save it. WordTable is the
 * in-memory grid of a word book: each line is a row, and its tab-separated fields are columns, the
 * first four holding word, phonetic, definition and count. Reading keeps each row's bytes, so
 * unedited rows, odd lines and the file's encoding survive a round trip, while a level code per
 * row and a blank-word flag follow every edit. wordbook chooses the default book from the study
 * plan and the Setup.ini catalogue, loads it into a table and saves it back. A save writes only a
 * book that was loaded and changed. If the file on disk changed since loading, it asks an
 * OverwriteQuestion, and it throws when there is no one to ask.
 */
#include "core/words/WordBook.h"

#include "core/base/AppContext.h"
#include "core/base/FileStamp.h"
#include "core/base/TarvelError.h"
#include "core/words/WordTable.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>

#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

using namespace tarvel;

TEST(WordTable, OddRowsAreWrittenBackUnchanged)
{
    test::TempDir dir;
    // A line of more than 70000 bytes must also come back whole.
    const QByteArray longLine = QByteArray(70000, 'w') + "\t/p/\t\xD6\xD0\t3";
    const QByteArray content = "abate\t/\xC9\x99'beit/\t\xBC\xF5\xC7\xE1\t5\r\n"
                               "onlyword\r\n"
                               "\r\n"
                               "a\tb\tc\td\textra\tmore\r\n"
                               + longLine + "\r\n"
                               "bad\xFF" "byte\t\t\t\r\n";
    dir.write(QStringLiteral("in.km"), content);
    WordTable table;
    qint16 type = 9;
    table.readBook(dir.file(QStringLiteral("in.km")), type);
    // Six rows, because the empty line counts as a row too.
    EXPECT_EQ(table.maxRow(), 6);
    EXPECT_EQ(table.text(1, 3), QStringLiteral(u"减轻"));
    // A line that holds only a word reads as empty in the columns it lacks.
    EXPECT_EQ(table.text(2, 2), QString());
    // Fields past the fourth stay readable, here as column 5.
    EXPECT_EQ(table.text(4, 5), QStringLiteral("extra"));
    table.writeBook(dir.file(QStringLiteral("out.km")), 9);
    // Without edits the output equals the input, including CR LF endings, the empty line and the
    // stray 0xFF byte.
    EXPECT_EQ(dir.read(QStringLiteral("out.km")), content);

    // An edit changes its own row only.
    table.setText(4, 2, QStringLiteral("B"));
    // After the edit only row 4's bytes differ from the input, as the single replace in the
    // expected text shows.
    table.writeBook(dir.file(QStringLiteral("out.km")), 9);
    QByteArray edited = content;
    edited.replace("a\tb\tc", "a\tB\tc");
    EXPECT_EQ(dir.read(QStringLiteral("out.km")), edited);
}

TEST(WordTable, SettingACellChangesOnlyThatField)
{
    WordTable table;
    // Setting a cell on an empty table grows it to that row. The row's line gains just enough tabs
    // to reach column 4.
    table.setText(2, 4, QStringLiteral("7"));
    EXPECT_EQ(table.maxRow(), 2);
    EXPECT_EQ(table.rowLine(2), QStringLiteral("\t\t\t7"));
    table.setText(2, 1, QStringLiteral("word"));
    // Emptying column 4 keeps its tabs, so the row still has four fields.
    table.setText(2, 4, QString());
    EXPECT_EQ(table.rowLine(2), QStringLiteral("word\t\t\t"));
    table.setActiveCell(2, 1);
    EXPECT_EQ(table.activeText(), QStringLiteral("word"));
    EXPECT_TRUE(table.modified());
}

TEST(WordTable, LevelCodesAndBlankWordsFollowLoadAndEdits)
{
    test::TempDir dir;
    // Words: an ideographic space (A1 A1) is a blank, a Chinese word is not.
    dir.write(QStringLiteral("in.km"), "a\tp\td\t3\r\n"
                                       "b\tp\td\t\r\n"
                                       "c\tp\td\t 3\r\n"
                                       "d\tp\td\t12\r\n"
                                       "e\tp\td\tabc\r\n"
                                       "\xA1\xA1\tp\td\t1\r\n"
                                       " \t\r\n"
                                       "f\r\n"
                                       "g\tp\td\t  \r\n"
                                       "\xD6\xD0\tp\td\t5\textra");
    WordTable table;
    qint16 type = 0;
    table.readBook(dir.file(QStringLiteral("in.km")), type);
    const qint8 blank = WordTable::kLevelBlank;
    const qint8 number = WordTable::kLevelNumber;
    // One code per row, at index row-1. Here a one-digit count is its own code (3, 1, 5), while a
    // padded or two-digit number gives kLevelNumber. Text gives kLevelText. An empty or blank
    // count, or no count field at all (rows 7 and 8), gives kLevelBlank.
    EXPECT_EQ(table.levelCodes(),
              (std::vector<qint8>{3, blank, number, number, WordTable::kLevelText, 1, blank, blank, blank, 5}));
    std::vector<bool> blanks;
    for (int r = 1; r <= table.maxRow(); ++r)
        blanks.push_back(table.wordBlank(r));
    // Only the ideographic space in row 6 and the plain space in row 7 count as blank words. The
    // one-field row "f" does not.
    EXPECT_EQ(blanks, (std::vector<bool>{false, false, false, false, false, true, true, false, false, false}));
    EXPECT_EQ(table.text(10, 1), QStringLiteral(u"中"));
    EXPECT_EQ(table.text(3, 4), QStringLiteral(" 3"));

    const quint64 before = table.revision();
    table.setText(1, 4, QString());
    table.setText(2, 4, QStringLiteral("7"));
    table.setText(6, 1, QStringLiteral("x"));
    table.setText(1, 1, QStringLiteral(" "));
    // Writing row 12 grows the table, and the new row 11 in between is blank in both level code
    // and word.
    table.setText(12, 4, QStringLiteral("4"));
    EXPECT_NE(table.revision(), before);
    EXPECT_EQ(table.levelCodes()[0], blank);
    EXPECT_EQ(table.levelCodes()[1], 7);
    EXPECT_EQ(table.levelCodes()[10], blank);
    EXPECT_EQ(table.levelCodes()[11], 4);
    EXPECT_TRUE(table.wordBlank(1));
    EXPECT_FALSE(table.wordBlank(6));
    EXPECT_TRUE(table.wordBlank(11));
    // Clearing columns 1 to 4 of all twelve rows leaves every code blank.
    table.clearCells(1, 1, 12, 4);
    EXPECT_EQ(table.levelCodes(), std::vector<qint8>(12, blank));
}

TEST(WordTable, Utf8BookIsReadACellAtATimeAndSavedByteForByte)
{
    test::TempDir dir;
    // The second row holds code page 936 bytes, which are not UTF-8.
    const QByteArray content("\xEF\xBB\xBF" "apple\t\xE4\xB8\xAD\t\xC6\xBB\xB9\xFB\t0\r\n"
                             "\xE4\xB8\xAD\t\t\xC0\xE6\t2");
    dir.write(QStringLiteral("in.km"), content);
    WordTable table;
    qint16 type = 0;
    // The BOM marks the book as UTF-8, yet each cell is decoded on its own: row 1's third cell is
    // in code page 936 bytes and still gives level codes 0 and 2 with valid words.
    table.readBook(dir.file(QStringLiteral("in.km")), type);
    ASSERT_EQ(table.maxRow(), 2);
    EXPECT_EQ(table.text(1, 1), QStringLiteral("apple"));
    EXPECT_EQ(table.text(1, 2), QStringLiteral(u"中"));
    EXPECT_EQ(table.text(2, 1), QStringLiteral(u"中"));
    EXPECT_EQ(table.levelCodes(), (std::vector<qint8>{0, 2}));
    table.writeBook(dir.file(QStringLiteral("out.km")), type);
    // The write reproduces the BOM and the mixed encodings exactly.
    EXPECT_EQ(dir.read(QStringLiteral("out.km")), content);

    table.setText(2, 2, QStringLiteral(u"梨"));
    table.writeBook(dir.file(QStringLiteral("out.km")), type);
    QByteArray edited = content;
    // The edited cell is written as UTF-8 bytes, while the code page 936 cell next to it keeps its
    // original bytes.
    edited.replace("\t\t\xC0", "\t\xE6\xA2\xA8\t\xC0");
    EXPECT_EQ(dir.read(QStringLiteral("out.km")), edited);
}

namespace {

struct BookFixture : ::testing::Test {
    test::TempDir dir;
    void SetUp() override
    {
        // Only the book exists: no Setup.ini and no study plan.
        dir.write(QStringLiteral("Data/GRE.KM"), "abate\t/a/\tx\t1\r\n");
    }
};

} // namespace

TEST_F(BookFixture, WithoutPlanOrCatalogueLoadsGreFromDataAsDefaultDictionary)
{
    AppContext ctx(dir.path());
    WordTable table;
    // With nothing to name a book, loading falls back to Data/GRE.KM, and the sheet is called
    // "Default Dictionary".
    wordbook::loadDefaultDic(ctx, table);
    EXPECT_EQ(table.maxRow(), 1);
    EXPECT_EQ(table.sheetName(1), QStringLiteral("Default Dictionary"));
    // No catalogue entry names the book: it is saved where it was read.
    table.setText(1, 4, QStringLiteral("2"));
    EXPECT_TRUE(wordbook::saveDic(ctx, table));
    EXPECT_EQ(dir.read(QStringLiteral("Data/GRE.KM")), QByteArray("abate\t/a/\tx\t2\r\n"));
}

TEST_F(BookFixture, ABookThatNeverLoadedIsNeverWritten)
{
    // Missing book, and a file that cannot be read (a folder in its place).
    dir.write(QStringLiteral("StudyPlan/_DefaultPlan.ini"), "[Plan]\r\nDefaultBook=none.km\r\n");
    // A directory with a book's name exists but cannot be read as a book.
    QDir().mkpath(dir.file(QStringLiteral("Data/Folder.KM")));
    for (const char *plan : {"[Plan]\r\nDefaultBook=none.km\r\n", "[Plan]\r\nDefaultBook=Folder.KM\r\n"}) {
        dir.write(QStringLiteral("StudyPlan/_DefaultPlan.ini"), plan);
        AppContext ctx(dir.path());
        WordTable table;
        // The load throws, and the table that never loaded has nothing to save, so saveDic returns
        // false.
        EXPECT_THROW(wordbook::loadDefaultDic(ctx, table), TarvelError);
        EXPECT_FALSE(wordbook::saveDic(ctx, table));
    }
    // Neither failure creates a file or touches the directory.
    EXPECT_FALSE(dir.exists(QStringLiteral("Data/none.km")));
    EXPECT_TRUE(QFileInfo(dir.file(QStringLiteral("Data/Folder.KM"))).isDir());

    // A failed switch keeps the book that was loaded, and its file.
    dir.write(QStringLiteral("StudyPlan/_DefaultPlan.ini"), "");
    // An empty plan loads GRE. The next load fails, and the table still saves to GRE's file, not
    // to none.km.
    AppContext ctx(dir.path());
    WordTable table;
    wordbook::loadDefaultDic(ctx, table);
    dir.write(QStringLiteral("StudyPlan/_DefaultPlan.ini"), "[Plan]\r\nDefaultBook=none.km\r\n");
    EXPECT_THROW(wordbook::loadDefaultDic(ctx, table), TarvelError);
    table.setText(1, 4, QStringLiteral("3"));
    EXPECT_TRUE(wordbook::saveDic(ctx, table));
    EXPECT_EQ(dir.read(QStringLiteral("Data/GRE.KM")), QByteArray("abate\t/a/\tx\t3\r\n"));
    EXPECT_FALSE(dir.exists(QStringLiteral("Data/none.km")));
}

TEST_F(BookFixture, SaveFindsTheFileThroughTheSheetNameAndCatalogue)
{
    // The catalogue keys are code page 936 bytes, and the sheet name must read as the expected
    // Chinese text. The lower-case folder "data" and book "gre.km" still lead to Data/GRE.KM.
    dir.write(QStringLiteral("Setup.ini"),
              "[Dic]\r\nDicPath=data\r\n[FileName]\r\nGRE\xB4\xCA\xBB\xE3=GRE.KM\r\n[DicName]\r\nGRE.KM=GRE\xB4\xCA\xBB\xE3\r\n");
    dir.write(QStringLiteral("StudyPlan/_DefaultPlan.ini"), "[Plan]\r\nDefaultBook=gre.km\r\n");
    AppContext ctx(dir.path());
    WordTable table;
    wordbook::loadDefaultDic(ctx, table);
    EXPECT_EQ(table.sheetName(1), QStringLiteral(u"GRE词汇"));
    table.setText(1, 4, QStringLiteral("9"));
    wordbook::saveDic(ctx, table);
    // A successful save clears the modified flag.
    EXPECT_FALSE(table.modified());
    EXPECT_EQ(dir.read(QStringLiteral("Data/GRE.KM")), QByteArray("abate\t/a/\tx\t9\r\n"));
}

TEST_F(BookFixture, FailedLoadKeepsTheTable)
{
    dir.write(QStringLiteral("StudyPlan/_DefaultPlan.ini"), "[Plan]\r\nDefaultBook=none.km\r\n");
    AppContext ctx(dir.path());
    WordTable table;
    table.setText(1, 1, QStringLiteral("kept"));
    table.setSheetName(1, QStringLiteral("Old"));
    // The failed load leaves both the rows and the sheet name that were there before.
    EXPECT_THROW(wordbook::loadDefaultDic(ctx, table), TarvelError);
    EXPECT_EQ(table.text(1, 1), QStringLiteral("kept"));
    EXPECT_EQ(table.sheetName(1), QStringLiteral("Old"));
}

TEST(WordBook, CellsWithTabsOrLineBreaksCannotBeStored)
{
    for (const char *ok : {"", "abate", "a b", "减轻；减少", "n. [法] 废除"})
        EXPECT_TRUE(wordbook::storableCell(QString::fromUtf8(ok))) << ok;
    // Tab, LF and CR are refused anywhere in a cell, because in a saved book they would split a
    // field or a row.
    for (const char *bad : {"a\tb", "a\nb", "a\rb", "\r\n", "x\t"})
        EXPECT_FALSE(wordbook::storableCell(QString::fromUtf8(bad)));
}

namespace {

// Another program (or another run) rewriting the book: a new file in its place.
void replaceOnDisk(const test::TempDir &dir, const QString &relative, const QByteArray &bytes)
{
    const QString path = dir.file(relative);
    // Writing beside the book and renaming over it leaves the path pointing to a different file,
    // not to the old file rewritten in place.
    dir.write(relative + ".other", bytes);
    QFile::remove(path);
    QFile::rename(path + ".other", path);
}

} // namespace

TEST_F(BookFixture, AnUnchangedBookIsNeverWritten)
{
    // LF line ends and a read-only file: both stay as they are when the book
    // was only read.
    dir.write(QStringLiteral("Data/GRE.KM"), "abate\t/a/\tx\t1\nzeal\t/z/\ty\t2\n");
    // The file is read-only and has LF endings. A write would alter its stamp or its bytes, and
    // both are checked below.
    QFile::setPermissions(dir.file("Data/GRE.KM"), QFile::ReadOwner);
    const FileStamp before = FileStamp::of(dir.file("Data/GRE.KM"));
    AppContext ctx(dir.path());
    WordTable table;
    wordbook::loadDefaultDic(ctx, table);
    // Setting the same text does not count as a change, so the table is not modified.
    table.setText(1, 4, QStringLiteral("1")); // the same text: no change
    // The question throws if it is called, so the false result shows that saveDic neither asked
    // nor wrote.
    EXPECT_FALSE(wordbook::saveDic(ctx, table, [](const QString &) -> bool { throw std::logic_error("asked"); }));
    EXPECT_EQ(FileStamp::of(dir.file("Data/GRE.KM")), before);
    EXPECT_EQ(dir.read("Data/GRE.KM"), "abate\t/a/\tx\t1\nzeal\t/z/\ty\t2\n");
}

TEST_F(BookFixture, ABookChangedOnDiskIsWrittenOverOnlyWhenTheUserSaysSo)
{
    const struct {
        const char *name;
        bool changedOnDisk;
        // The answer is what the question returns. With none, the OverwriteQuestion stays empty
        // and the save must throw.
        std::optional<bool> answer; // none: nobody to ask
        QByteArray expectedFile;
        bool wrote;
        bool asked;
    } cases[] = {
        {"unchanged on disk: written without asking", false, false, "abate\t/a/\tx\t7\r\n", true, false},
        {"changed, the user's version wins", true, true, "abate\t/a/\tx\t7\r\n", true, true},
        {"changed, the other version is kept", true, false, "other\t\t\t0\r\n", false, true},
        {"changed, nobody to ask", true, std::nullopt, "other\t\t\t0\r\n", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dir.write(QStringLiteral("Data/GRE.KM"), "abate\t/a/\tx\t1\r\n");
        AppContext ctx(dir.path());
        WordTable table;
        wordbook::loadDefaultDic(ctx, table);
        table.setText(1, 4, QStringLiteral("7"));
        if (c.changedOnDisk)
            replaceOnDisk(dir, "Data/GRE.KM", "other\t\t\t0\r\n");
        bool asked = false;
        wordbook::OverwriteQuestion ask;
        if (c.answer)
            ask = [&](const QString &path) {
                asked = true;
                EXPECT_EQ(path, dir.file("Data/GRE.KM"));
                return *c.answer;
            };
        if (!c.answer) {
            // The disk changed and there is no question to ask, so saveDic throws rather than
            // choose a side.
            EXPECT_THROW(wordbook::saveDic(ctx, table, ask), TarvelError);
        } else {
            EXPECT_EQ(wordbook::saveDic(ctx, table, ask), c.wrote);
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(dir.read("Data/GRE.KM"), c.expectedFile);
        // After the user keeps the other version, the table is reloaded from disk. The next save
        // passes an empty question, which would throw if saveDic still saw the file as changed, so
        // the save succeeding shows that the table's record of the file was reset.
        if (c.changedOnDisk && c.answer == false) {
            // The table shows what is kept, and saves it without asking again.
            EXPECT_EQ(table.text(1, 1), QStringLiteral("other"));
            EXPECT_FALSE(table.modified());
            table.setText(1, 4, QStringLiteral("3"));
            EXPECT_TRUE(wordbook::saveDic(ctx, table, {}));
            EXPECT_EQ(dir.read("Data/GRE.KM"), "other\t\t\t3\r\n");
        }
    }
}

TEST_F(BookFixture, TwoRunsOnOneBookKeepEachOthersSaves)
{
    // A saves an edit; B, which read the book before and never changed it,
    // exits later: A's edit stays. Then B edits its stale copy: it is asked.
    AppContext ctxA(dir.path());
    // Two contexts on one folder act as two runs, each with its own table of the same book.
    AppContext ctxB(dir.path());
    WordTable a;
    WordTable b;
    wordbook::loadDefaultDic(ctxA, a);
    wordbook::loadDefaultDic(ctxB, b);
    a.setText(1, 4, QStringLiteral("5"));
    ASSERT_TRUE(wordbook::saveDic(ctxA, a));
    // B never changed its copy, so it writes nothing, and A's 5 survives.
    EXPECT_FALSE(wordbook::saveDic(ctxB, b));
    EXPECT_EQ(dir.read("Data/GRE.KM"), "abate\t/a/\tx\t5\r\n");

    // A saves again without being asked: the file is still the one it wrote.
    a.setText(1, 3, QStringLiteral("y"));
    // The file on disk is the one A wrote, so A is not asked.
    EXPECT_TRUE(wordbook::saveDic(ctxA, a, [](const QString &) -> bool { throw std::logic_error("asked"); }));
    b.setText(1, 3, QStringLiteral("z"));
    int asked = 0;
    // B's copy is stale and now edited, so B is asked once. It declines, and A's y stays on disk.
    EXPECT_FALSE(wordbook::saveDic(ctxB, b, [&](const QString &) { return ++asked, false; }));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dir.read("Data/GRE.KM"), "abate\t/a/\ty\t5\r\n");
}
