/*
 * Tests for importing a plain word list. decodeLines reads file bytes as UTF-8 (with or without a
 * BOM) or as code page 936 and splits them into lines. fillNewSheet puts each line's trimmed first
 * field into column 1 of a new front sheet. autoFill looks each word up in the ticked dictionaries
 * in the order given and fills phonetic and definition. createBook writes a new book file and its
 * two catalogue entries. The fixture catalogues GRE and CET under Data with different texts for
 * abate, so the text a row receives shows which book answered. loadedBook reads GRE as an open
 * book that an import must leave alone.
 */
#include "core/lookup/WordListFill.h"
#include "core/words/WordListImport.h"

#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "core/lookup/WordBookDictionary.h"
#include "core/words/WordTable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

struct WordListFixture : ::testing::Test {
    test::TempDir dir;
    std::unique_ptr<AppContext> ctx;

    void SetUp() override
    {
        dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\nCET=CET.KM\r\n[DicName]\r\nGRE.KM=GRE\r\nCET.KM=CET\r\n"
                               "[Dic]\r\nDicPath=Data\r\n");
        dir.write("Data/GRE.KM", "abate\t/a/\tgre-def\t1\r\nzeal\t/z/\tgre-zeal\t2\r\n");
        dir.write("Data/CET.KM", "abate\t/b/\tcet-def\t2\r\nwent\t/w/\tcet-went\t\r\n");
        // The context is made after the files are written, so it sees the catalogue and the books.
        ctx = std::make_unique<AppContext>(dir.path());
    }

    // The loaded book the import must leave alone.
    WordTable loadedBook()
    {
        WordTable table;
        qint16 type = 4;
        table.readBook(dir.file("Data/GRE.KM"), type);
        table.setFilePath(dir.file("Data/GRE.KM"));
        return table;
    }
};

} // namespace

TEST(WordListDecode, Utf8WithAndWithoutBomAndGbkGiveTheSameLines)
{
    // A blank line stays in the list as an empty string, so row positions match line positions.
    const QStringList expected{QStringLiteral(u"café"), QString(), QStringLiteral(u"热情 zeal")};
    const QByteArray utf8 = "caf\xC3\xA9\r\n\r\n\xE7\x83\xAD\xE6\x83\x85 zeal\r\n";
    EXPECT_EQ(wordlist::decodeLines(utf8), expected);
    EXPECT_EQ(wordlist::decodeLines("\xEF\xBB\xBF" + utf8), expected);
    // 936 has no é: the GBK file holds the rest.
    const QStringList gbk = wordlist::decodeLines("abate\n\n\xC8\xC8\xC7\xE9 zeal");
    EXPECT_EQ(gbk, (QStringList{"abate", QString(), QStringLiteral(u"热情 zeal")}));
    EXPECT_TRUE(wordlist::decodeLines("").isEmpty());
}

TEST_F(WordListFixture, ThreeLinesGiveTrimmedRowsInANewSheetInFront)
{
    WordTable table = loadedBook();
    table.setText(1, 4, "9");
    // The new sheet becomes sheet 1, and the loaded book moves to sheet 2.
    wordlist::fillNewSheet(table, "Mine", {" w1", "", "w3 "});
    EXPECT_EQ(table.numSheets(), 2);
    EXPECT_EQ(table.sheet(), 1);
    EXPECT_EQ(table.sheetName(1), "Mine");
    EXPECT_EQ(table.maxRow(), 4);
    EXPECT_EQ(table.text(1, 1), "w1");
    EXPECT_EQ(table.text(2, 1), "");
    EXPECT_EQ(table.text(3, 1), "w3");
    // Three lines give four rows: after the last line comes one empty row.
    EXPECT_EQ(table.rowLine(4), "");
    // The loaded book stays behind, with its edit.
    table.setSheet(2);
    EXPECT_EQ(table.text(1, 1), "abate");
    EXPECT_EQ(table.text(1, 4), "9");
}

TEST_F(WordListFixture, ALineOfSeveralFieldsGivesItsFirstAsTheWord)
{
    WordTable table = loadedBook();
    // A line that starts with a tab has an empty first field, so its row gets no word, and the
    // other fields are dropped.
    wordlist::fillNewSheet(table, "Mine", {"abate\t/\u0259'beit/\tlessen", " zeal \t", "\tstray"});
    EXPECT_EQ(table.text(1, 1), "abate");
    EXPECT_EQ(table.text(2, 1), "zeal");
    EXPECT_EQ(table.text(3, 1), "");
    // Nothing of the rest spills into the phonetic or definition column.
    EXPECT_EQ(table.text(1, 2), "");
    EXPECT_EQ(table.text(1, 3), "");
}

TEST_F(WordListFixture, AutoFillTakesTheFirstSearchedDictionaryAndSkipsEmptyRows)
{
    WordTable table;
    wordlist::fillNewSheet(table, "Mine", {" abate", "", "went ", "nowhere"});
    lookup::WordBookShelf books(*ctx);
    std::vector<int> rows;
    std::vector<int> stages;
    const wordlist::FillProgress progress{[&](int row) { rows.push_back(row); return true; },
                                          [&](int stage) { stages.push_back(stage); }};
    // CET is listed first and answers abate. went is found only in CET. nowhere is found in
    // neither and keeps just its word.
    const int found = wordlist::autoFill(table, books.searched({{"CET", true}, {"GRE", true}}), progress);
    EXPECT_EQ(found, 2);
    // The progress callback sees every row, including the empty row 2 and the trailing empty row
    // 5.
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 4, 5}));
    // One pair of stages, 2 then 3, for each of the two words found.
    EXPECT_EQ(stages, (std::vector<int>{2, 3, 2, 3}));
    // The count column is not filled, so the row ends after the definition.
    EXPECT_EQ(table.rowLine(1), "abate\t/b/\tcet-def");
    EXPECT_EQ(table.rowLine(2), "");
    EXPECT_EQ(table.rowLine(3), "went\t/w/\tcet-went");
    EXPECT_EQ(table.rowLine(4), "nowhere");

    // Reordered and with CET unticked, GRE answers.
    WordTable other;
    wordlist::fillNewSheet(other, "Mine", {"abate"});
    // With CET unticked, GRE is the only book searched, so it answers even though it comes second.
    wordlist::autoFill(other, books.searched({{"CET", false}, {"GRE", true}}));
    EXPECT_EQ(other.text(1, 3), "gre-def");
}

TEST_F(WordListFixture, AutoFillStopsWhenCancelledAndKeepsTheRowsDone)
{
    WordTable table;
    wordlist::fillNewSheet(table, "Mine", {"abate", "zeal"});
    lookup::WordBookShelf books(*ctx);
    // The callback returns false at row 2, so the fill stops there: row 1 keeps GRE's text and row
    // 2 stays unfilled.
    wordlist::autoFill(table, books.searched({{"GRE", true}}), {[](int row) { return row < 2; }, {}});
    EXPECT_EQ(table.text(1, 3), "gre-def");
    EXPECT_EQ(table.text(2, 3), "");
}

TEST_F(WordListFixture, CreateBookWritesTheBookAndTheCatalogue)
{
    WordTable table = loadedBook();
    // The name is trimmed before it goes into the catalogue. The file gets the trailing empty row
    // as a CR LF of its own.
    const QString path = wordlist::createBook(*ctx, table, " Mine ", "Mine.KM", {"w1", "", "w3"});
    EXPECT_EQ(path, dir.file("Data/Mine.KM"));
    EXPECT_EQ(dir.read("Data/Mine.KM"), "w1\r\n\r\nw3\r\n\r\n");
    // The table now belongs to the new file and counts as saved.
    EXPECT_EQ(table.filePath(), path);
    EXPECT_FALSE(table.modified());
    EXPECT_EQ(ctx->setupIni().readString("DicName", "Mine.KM", ""), "Mine");
    EXPECT_EQ(ctx->setupIni().readString("FileName", "Mine", ""), "Mine.KM");
    // An empty list (file dialog cancelled) still makes a book.
    wordlist::createBook(*ctx, table, "Empty", "Empty.KM", {});
    EXPECT_TRUE(dir.exists("Data/Empty.KM"));
    EXPECT_EQ(table.maxRow(), 1);
}

TEST_F(WordListFixture, BadOrTakenNamesAreRefusedAndNothingIsWritten)
{
    const QByteArray setup = dir.read("Setup.ini");
    const QByteArray gre = dir.read("Data/GRE.KM");
    dir.write("Data/loose.txt", "x");
    const struct {
        const char *dicName;
        const char *fileName;
    } cases[] = {
        {"GRE", "New.KM"},         // the catalogue has the name
        {"gre", "New.KM"},         // in other letter case too
        {"", "New.KM"},            // no name
        {"a=b", "New.KM"},         // not a key
        {"[x", "New.KM"},          // reads as a section
        {"Tab\tName", "New.KM"},   // control character
        {"New", "GRE.KM"},         // an existing book would be overwritten
        {"New", "gre.km"},         // the same in other letter case
        {"New", "loose.txt"},      // any existing file
        {"New", "..\\..\\x"},      // leaves the data folder
        {"New", "../x"},
        {"New", "sub/x"},
        {"New", ".."},
        {"New", ""},
        {"New", "C:x"},
        {"New", "a\nb"},
    };
    // Each bad case throws before anything changes: the table keeps its single sheet with the
    // loaded book.
    for (const auto &c : cases) {
        WordTable table = loadedBook();
        EXPECT_THROW(wordlist::createBook(*ctx, table, QString::fromUtf8(c.dicName), QString::fromUtf8(c.fileName),
                                          {"w1"}),
                     TarvelError)
            << c.dicName << " / " << c.fileName;
        EXPECT_EQ(table.numSheets(), 1);
        EXPECT_EQ(table.text(1, 1), "abate");
    }
    EXPECT_EQ(dir.read("Setup.ini"), setup);
    EXPECT_EQ(dir.read("Data/GRE.KM"), gre);
    // Data still holds only GRE.KM, CET.KM and loose.txt, so no case wrote a file.
    EXPECT_EQ(QDir(dir.file("Data")).entryList(QDir::Files).size(), 3);
    EXPECT_FALSE(dir.exists("x"));
}

TEST_F(WordListFixture, AnUnwritableBookLeavesTableAndCatalogueAlone)
{
    const QByteArray setup = dir.read("Setup.ini");
    // The book folder is a file: nothing can be written below it.
    dir.write("Setup.ini", setup + "[Dic]\r\n");
    ctx->setupIni().writeString("Dic", "DicPath", "Blocked");
    dir.write("Blocked", "file");
    // This snapshot is taken after the setup edits, so the check below shows that createBook added
    // no catalogue entry.
    const QByteArray before = dir.read("Setup.ini");
    WordTable table = loadedBook();
    EXPECT_THROW(wordlist::createBook(*ctx, table, "New", "New.KM", {"w1"}), TarvelError);
    EXPECT_EQ(table.numSheets(), 1);
    EXPECT_EQ(dir.read("Setup.ini"), before);
}
