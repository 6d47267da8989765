/*
 * Tests prefix suggestions over a fixture catalogue of a code page 936 file with CR LF lines and a
 * UTF-8 file with a byte-order mark. prefixMatch matches without regard to letter case and ignores
 * leading blanks. It lists the first dictionary's matches before words only the second one adds,
 * keeps a duplicate once and stops at the maximum. DicFileIndex is checked against a plain file
 * scan and must follow later rewrites of its file.
 */
#include "core/base/AppContext.h"
#include "core/base/CodePage.h"
#include "core/lookup/DicIndex.h"
#include "core/lookup/WordBookDictionary.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// Two searched dictionaries: GBK with CR LF, and UTF-8 with a byte-order mark.
struct SuggestFixture : ::testing::Test {
    test::TempDir dir;
    void SetUp() override
    {
        dir.write("Setup.ini", cp936::encode(QStringLiteral(
            "[Dic]\r\nDicPath=Data\r\n[FileName]\r\nFirst=First.KM\r\nSecond=Second.KM\r\nOff=Off.KM\r\n")));
        dir.write("Data/First.KM", cp936::encode(QStringLiteral(
            "apply\t\tshenqing\t0\r\n"
            "Apple\t\tpingguo gongsi\t0\r\n"
            "apple\t\tpingguo\t0\r\n"
            "app\t\tyingyong\t0\r\n"
            "apt\tno definition field\r\n"       // too few fields: never a hit
            "apple\t\tagain\t0\r\n"
            "中国\t\tChina\t0\r\n"
            "中文\t\tChinese\t0\r\n"
            "banana\t\txiangjiao\t0\r\n")));
        dir.write("Data/Second.KM", "\xEF\xBB\xBF" + QStringLiteral(
            "Appendix\t\tfulu\n"
            "apple\t\tdup\n"
            "APPROACH\t\tjiejin\n"
            "中间\t\tmiddle\n").toUtf8());
        dir.write("Data/Off.KM", "apex\t\tding\t0\r\n");
    }
    QList<CatalogueItem> searched() const
    {
        return {{"First", true}, {"Missing", true}, {"Off", false}, {"Second", true}};
    }
};

} // namespace

TEST_F(SuggestFixture, PrefixesCaseVariantsAndChineseInCatalogueOrder)
{
    AppContext ctx(dir.path());
    lookup::WordBookShelf books(ctx);
    const struct {
        const char *prefix;
        int max;
        QStringList expected;
    } cases[] = {
        {"app", 20, {"app", "Apple", "apple", "apply", "Appendix", "APPROACH"}},
        {"APP", 20, {"app", "Apple", "apple", "apply", "Appendix", "APPROACH"}},
        {"appL", 20, {"Apple", "apple", "apply"}},
        {"appr", 20, {"APPROACH"}},
        {"  ban", 20, {"banana"}},
        {"app", 3, {"app", "Apple", "apple"}},
        {"中", 20, {"中国", "中文", "中间"}},
        {"中文", 20, {"中文"}},
        {"apt", 20, {}},   // the line lookup never hits
        {"apex", 20, {}},  // unticked dictionary
        {"x", 20, {}},
        {"", 20, {}},
        {"   ", 20, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(books.searched(searched()).prefixMatch(QString::fromUtf8(c.prefix), c.max), c.expected);
    }
}

TEST_F(SuggestFixture, IndexAgreesWithTheScanAndFollowsFileChanges)
{
    lookup::DicFileIndex index(dir.file("Data/First.KM"));
    for (const char *prefix : {"a", "ap", "APPL", "b", "中", "z"}) {
        SCOPED_TRACE(prefix);
        // The index must give the same list as scanning the file for every prefix, including mixed
        // case and Chinese.
        EXPECT_EQ(index.suggest(QString::fromUtf8(prefix), 10),
                  lookup::scanSuggestions(dir.file("Data/First.KM"), QString::fromUtf8(prefix), 10));
    }
    dir.write("Data/First.KM", "apricot\t\txing\t0\r\nApplause\t\tzhangsheng\t0\r\n");
    // After the rewrite only the new words come back, sorted: "Applause" before "apricot".
    EXPECT_EQ(index.suggest("ap", 10), QStringList({"Applause", "apricot"}));
}
