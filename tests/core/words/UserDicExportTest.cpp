#include "core/base/AppContext.h"
#include "core/base/CodePage.h"
#include "core/base/TarvelError.h"
#include "core/lookup/DicIndex.h"
#include "core/words/DicCatalogue.h"
#include "core/words/UserDicExport.h"
#include "core/words/WordBook.h"
#include "core/words/WordTable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// A user dictionary in code page 936 with odd lines: a repeated word (only
// its first line counts), counts that are empty, padded or no number, a line
// without tabs, quotes, a word starting with "#", the euro sign (0x80) and a
// character whose second byte is "\" (0x81 0x5C).
QByteArray oddUserDic()
{
    return cp936::encode(QStringLiteral(
        "apple\t/'\u00e6pl/\tn. 苹果\t3\r\n"
        "Apple\t\t\t\r\n"
        "not a record\r\n"
        "apple\t/x/\tlater line\t99\r\n"
        "quote\t/kw/\tsay \"hi\"\t 12 \r\n"
        "#tag\t\t标签\tmany\r\n"
        "euro\t\t\u20ac \u4e57\t3\r\n"
        "\t\tno word\t50\r\n"));
}

struct ExportFixture : ::testing::Test {
    test::TempDir dir;
    void SetUp() override
    {
        dir.write("Setup.ini", cp936::encode(QStringLiteral("[Dic]\r\nDicPath=Data\r\n[FileName]\r\n"
                                                            "GRE=GRE.KM\r\n我的生词 2024-05-01=Old.KM\r\n"
                                                            "[DicName]\r\nGRE.KM=GRE\r\n")));
        dir.write("StudyPlan/_DefaultPlan.ini", "[MyDic]\r\nFileName=MyDic.KM\r\n");
        dir.write("Data/MyDic.KM", oddUserDic());
        dir.write("Data/GRE.KM", "go\t/g/\tqu\t0\r\n");
    }
};

} // namespace

TEST_F(ExportFixture, AnkiFileIsForTheBasicNoteTypeWithFrontBackAndTagsMostCountedFirst)
{
    AppContext ctx(dir.path());
    const QList<userdic::Entry> entries = userdic::readEntries(ctx);
    // The word without a definition ("Apple") makes no card.
    const QString expected = QStringLiteral(
        "#separator:tab\n#html:true\n#notetype:Basic\n#columns:Front\tBack\tTags\n#tags column:3\n"
        "quote\t/kw/<br>say &quot;hi&quot;\ttarvel count::12\n"
        "apple\t/'\u00e6pl/<br>n. 苹果\ttarvel count::3\n"
        "euro\t\u20ac \u4e57\ttarvel count::3\n"
        "\"#tag\"\t标签\ttarvel count::0\n");
    EXPECT_EQ(QString::fromUtf8(userdic::ankiText(entries)), expected) << userdic::ankiText(entries).toStdString();

    EXPECT_THROW(userdic::writeAnkiFile(entries, dir.file("out/anki.txt")), TarvelError);
    EXPECT_EQ(userdic::writeAnkiFile(entries, dir.file("anki.txt")), 4);
    EXPECT_EQ(dir.read("anki.txt"), expected.toUtf8());
}

TEST(UserDicExportAnki, TextsAreEscapedAndTabsAndLineBreaksNeverMakeColumns)
{
    const QList<userdic::Entry> entries = {{"a\tb<i>", "x\ny", "one\r\ntwo\tthree & <b>", -2},
                                           {"blank", "/b/", " \t ", 5}};
    const QList<QByteArray> lines = userdic::ankiText(entries).split('\n');
    ASSERT_EQ(lines.size(), 7); // five headers, one row, the final empty piece
    EXPECT_EQ(lines[5], "a b&lt;i&gt;\t/x y/<br>one  two three &amp; &lt;b&gt;\ttarvel count::-2");
}

TEST(UserDicExportAnki, PhoneticsOfTheOldPhoneticFontAreWrittenInIpa)
{
    const QList<userdic::Entry> entries = {{"abate", QString::fromUtf16(u"\u044D'beit"), "v. x", 1}};
    EXPECT_EQ(userdic::ankiText(entries).split('\n')[5], QString::fromUtf16(u"abate\t/\u0259'beit/<br>v. x\ttarvel count::1").toUtf8());
}

TEST_F(ExportFixture, WordBookIsNewAndReadsBackThroughTheBookAndLookupCode)
{
    // Both the plain name and file name are taken already.
    dir.write("Data/MyWords-20240501.KM", "keep\t\t\t0\r\n");
    AppContext ctx(dir.path());
    const auto made = userdic::exportWordBook(ctx, userdic::readEntries(ctx), QStringLiteral(u"我的生词 %1"),
                                              QDate(2024, 5, 1));
    EXPECT_EQ(made.fileName, "MyWords-20240501-2.KM");
    EXPECT_EQ(made.displayName, QStringLiteral(u"我的生词 2024-05-01 (2)"));
    EXPECT_EQ(made.words, 5);
    EXPECT_EQ(dir.read("Data/MyWords-20240501.KM"), "keep\t\t\t0\r\n");

    // The catalogue knows it: installed, not searched.
    EXPECT_EQ(wordbook::getFileName(ctx, made.displayName), made.fileName);
    EXPECT_EQ(ctx.setupIni().readString("DicName", made.fileName, ""), made.displayName);
    const auto installed = catalogue::installedDics(ctx);
    const auto searched = catalogue::searchedDics(ctx);
    EXPECT_TRUE(installed.contains(CatalogueItem{made.displayName, true}));
    EXPECT_TRUE(searched.contains(CatalogueItem{made.displayName, false}));

    // The player's way in: the plan names it, the table loads it.
    wordbook::setDefaultDic(ctx, made.displayName);
    WordTable table;
    wordbook::loadDefaultDic(ctx, table);
    ASSERT_EQ(table.maxRow(), 5);
    const QStringList words = {"quote", "apple", "euro", "Apple", "#tag"};
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(table.text(row, 1), words[row - 1]);
    EXPECT_EQ(table.text(3, 3), QStringLiteral("\u20ac \u4e57"));
    EXPECT_EQ(table.text(1, 4), "0");
    EXPECT_EQ(table.sheetName(1), made.displayName);

    // The lookup reads it like any dictionary.
    lookup::DicFileIndex index(wordbook::bookPath(ctx, made.fileName));
    const auto hit = index.find(QStringLiteral("apple"));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->shiYi, QStringLiteral(u"n. 苹果"));

    // A second export the same day gets names of its own.
    const auto again = userdic::exportWordBook(ctx, {}, QStringLiteral(u"我的生词 %1"), QDate(2024, 5, 1));
    EXPECT_EQ(again.fileName, "MyWords-20240501-3.KM");
    EXPECT_EQ(again.displayName, QStringLiteral(u"我的生词 2024-05-01 (3)"));
}
