#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "core/lookup/DicIndex.h"
#include "core/lookup/DicSearch.h"
#include "core/lookup/ResultPage.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tarvel;
using lookup::DicEntry;

namespace {

// GBK bytes of the definitions used below.
const QByteArray kJianQing("\xBC\xF5\xC7\xE1");  // 减轻
const QByteArray kZhuAn("\xD6\xF7\xB0\xB2");     // a character pair whose trail byte is not special

QByteArray fixture()
{
    return QByteArray("notab abate\r\n"
                      "abate\t\r\n"                          // two fields: skipped
                      "Abate\t/U/\tupper\t1\r\n"
                      "abate\t/a/\t") + kJianQing + "\t2\r\n"
           + "abate\t/second/\tlater\t3\r\n"
           + "abate \t/sp/\tspace\r\n"
           + "\xB2\x40word\t/g/\t" + kZhuAn + "\r\n"
           + "a bit\t\tphrase\r\n"
           + "cr\t/c/\tend\r"                                  // last line, no LF: CR stays
           ;
}

} // namespace

TEST(DicFileIndex, AnswersExactlyAsTheFullScan)
{
    test::TempDir dir;
    dir.write("d.km", fixture());
    const QString path = dir.file("d.km");
    lookup::DicFileIndex index(path);
    const QString words[] = {"abate", "Abate", "ABATE", "abate ", " abate", "notab abate", "notab",
                             QString::fromUtf8("\xE7\x9D\x9Dword"), "a bit", "a", "cr", "missing", ""};
    for (const QString &w : words) {
        SCOPED_TRACE(w.toStdString());
        EXPECT_EQ(index.find(w), lookup::scanDicFile(path, w));
    }
    // The first line with enough fields wins; case counts; nothing is trimmed.
    EXPECT_EQ(index.find("abate"), (DicEntry{"abate", "/a/", QString::fromUtf8("减轻")}));
    EXPECT_EQ(index.find("Abate")->yinBiao, "/U/");
    EXPECT_FALSE(index.find("ABATE"));
    EXPECT_EQ(index.find("abate ")->yinBiao, "/sp/");
    EXPECT_FALSE(index.find("notab abate"));
    EXPECT_EQ(index.find("cr")->shiYi, "end\r");
    EXPECT_EQ(index.builds(), 1);
}

TEST(DicFileIndex, FindsWordsWithChineseAndTrailBytes)
{
    test::TempDir dir;
    dir.write("d.km", fixture());
    lookup::DicFileIndex index(dir.file("d.km"));
    const QString word = QString::fromUtf8("\xE7\x9D\x9Dword");  // GBK B2 40: the second byte is "@"
    ASSERT_TRUE(index.find(word));
    EXPECT_EQ(index.find(word)->yinBiao, "/g/");
    EXPECT_EQ(index.find(word), lookup::scanDicFile(dir.file("d.km"), word));
}

TEST(DicFileIndex, ReindexesWhenTheFileChangesAndFailsWhenItIsGone)
{
    test::TempDir dir;
    dir.write("d.km", "one\t/1/\tx\r\n");
    lookup::DicFileIndex index(dir.file("d.km"));
    EXPECT_TRUE(index.find("one"));
    EXPECT_FALSE(index.find("two"));
    EXPECT_EQ(index.builds(), 1);

    // Same size, new content: the file's identity or time changes.
    QFile::remove(dir.file("d.km"));
    dir.write("d.km", "two\t/2/\tx\r\n");
    EXPECT_EQ(index.find("two"), (DicEntry{"two", "/2/", "x"}));
    EXPECT_FALSE(index.find("one"));
    EXPECT_EQ(index.builds(), 2);

    QFile::remove(dir.file("d.km"));
    EXPECT_THROW(index.find("two"), TarvelError);
}

TEST(DicFileIndex, ReadsUtf8FilesWithMarkAndEmptyFiles)
{
    test::TempDir dir;
    dir.write("u.km", "\xEF\xBB\xBFzh\t/z/\t\xE4\xB8\xAD\r\n");
    dir.write("e.km", "");
    EXPECT_EQ(lookup::DicFileIndex(dir.file("u.km")).find("zh"), (DicEntry{"zh", "/z/", QString::fromUtf8("中")}));
    EXPECT_FALSE(lookup::DicFileIndex(dir.file("e.km")).find("zh"));
}

TEST(DicFileIndex, TablesMadeApartAnswerAsItsOwnUnlessTheFileChangedSince)
{
    test::TempDir dir;
    dir.write("d.km", fixture());
    const QString path = dir.file("d.km");
    lookup::DicFileIndex own(path);
    lookup::DicFileIndex adopted(path);
    adopted.adopt(lookup::DicFileIndex::makeTables(path));
    for (const QString &w : {QString("abate"), QString("Abate"), QString("abate "), QString("a bit"), QString("cr"),
                             QString::fromUtf8("\xE7\x9D\x9Dword"), QString("missing")}) {
        SCOPED_TRACE(w.toStdString());
        EXPECT_EQ(adopted.find(w), own.find(w));
    }
    for (const QString &prefix : {QString("a"), QString("AB"), QString("c"), QString("z")}) {
        SCOPED_TRACE(prefix.toStdString());
        EXPECT_EQ(adopted.suggest(prefix, 10).join('|').toStdString(), own.suggest(prefix, 10).join('|').toStdString());
    }
    EXPECT_EQ(adopted.builds(), 1);

    // Tables of a file changed since are made again at the next use.
    auto stale = lookup::DicFileIndex::makeTables(path);
    QFile::remove(path);
    dir.write("d.km", "fresh\t/f/\tnew\r\n");
    lookup::DicFileIndex late(path);
    late.adopt(std::move(stale));
    EXPECT_EQ(late.find("fresh"), (DicEntry{"fresh", "/f/", "new"}));
    EXPECT_TRUE(late.suggest("a", 10).isEmpty());
    EXPECT_EQ(late.suggest("f", 10).join('|').toStdString(), "fresh");

    // An index that made its own keeps them.
    adopted.adopt(lookup::DicFileIndex::makeTables(path));
    EXPECT_EQ(adopted.find("fresh")->yinBiao.toStdString(), "/f/");
    EXPECT_EQ(adopted.builds(), 2); // made again for the changed file, not taken
    EXPECT_THROW(lookup::DicFileIndex::makeTables(dir.file("gone.km")), TarvelError);
}

namespace {

struct SearchFixture : ::testing::Test {
    test::TempDir dir;
    void SetUp() override
    {
        dir.write("Setup.ini", "[FileName]\r\nOne=one.km\r\nTwo=two.km\r\nGone=gone.km\r\n");
        dir.write("Data/one.km", "abate\t/a1/\tfirst\t1\r\nonly1\t/o/\tx\r\n");
        dir.write("Data/two.km", "abate\t/a2/\t<b>second</b> & more\t1\r\n");
    }
};

} // namespace

TEST_F(SearchFixture, SearchAllGivesEveryBlockInListOrderAndTheLastEntry)
{
    AppContext ctx(dir.path());
    DicSearch search(ctx);
    QStringList lines;
    const QList<CatalogueItem> list = {{"Two", true}, {"Gone", false}, {"One", true}};
    EXPECT_TRUE(search.findInSearchedDics(list, "abate", &lines));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], resultpage::dicNameLine("Two"));
    EXPECT_EQ(lines[1], resultpage::entryLine("abate", "/a2/", "<b>second</b> & more"));
    EXPECT_EQ(lines[3], resultpage::dicNameLine("One"));
    EXPECT_EQ(search.found, (DicEntry{"abate", "/a1/", "first"}));

    search.searchAllDics = false;
    lines.clear();
    EXPECT_TRUE(search.findInSearchedDics(list, "abate", &lines));
    EXPECT_EQ(lines.size(), 3);
    EXPECT_EQ(search.found.yinBiao, "/a2/");
}

TEST_F(SearchFixture, NoTickedDictionaryAndMissingFiles)
{
    AppContext ctx(dir.path());
    DicSearch search(ctx);
    EXPECT_FALSE(search.findInSearchedDics({}, "abate"));
    EXPECT_FALSE(search.findInSearchedDics({{"One", false}}, "abate"));
    EXPECT_TRUE(search.failedDics.isEmpty());
    // A ticked dictionary whose file is missing, or a name with no file, is an error.
    EXPECT_THROW(search.findInDic("Gone", "abate"), TarvelError);
    EXPECT_THROW(search.findInDic("Nameless", "abate"), TarvelError);
    // Without render nothing is collected, but the found entry is set.
    EXPECT_TRUE(search.findInDic("One", "only1"));
    EXPECT_EQ(search.found.word, "only1");
}

TEST_F(SearchFixture, AnUnreadableDictionaryIsSkippedAndNamedWhileTheOthersAnswer)
{
    AppContext ctx(dir.path());
    DicSearch search(ctx);
    QStringList lines;
    const QList<CatalogueItem> list = {{"Gone", true}, {"Two", true}, {"Nameless", true}, {"Gone", true},
                                       {"One", true}};
    EXPECT_TRUE(search.findInSearchedDics(list, "abate", &lines));
    EXPECT_EQ(search.failedDics, (QStringList{"Gone", "Nameless"}));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], resultpage::dicNameLine("Two"));
    EXPECT_EQ(lines[3], resultpage::dicNameLine("One"));
    EXPECT_EQ(search.found.yinBiao, "/a1/");

    // Only broken dictionaries: nothing found, each named.
    lines.clear();
    EXPECT_FALSE(search.findInSearchedDics({{"Gone", true}}, "abate", &lines));
    EXPECT_EQ(search.failedDics, QStringList{"Gone"});
    EXPECT_TRUE(lines.isEmpty());

    // The next search starts afresh.
    EXPECT_TRUE(search.findInSearchedDics({{"One", true}}, "abate"));
    EXPECT_TRUE(search.failedDics.isEmpty());
}
