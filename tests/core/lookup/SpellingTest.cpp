/*
 * Tests spelling suggestions in two parts. First, lookup::boundedDistance is compared with a
 * full-table optimal string alignment distance, on fixed pairs and on random ones. Second, a
 * fixture writes a Setup.ini catalogue and dictionary files in two encodings, and the tests read
 * WordBookShelf::searched(...).spellingSuggestions from it. They check the order by distance, then
 * rank, then alphabet, with case variants merged. They also show that a rewritten file is read
 * again and that a missing dictionary yields nothing.
 */
#include "core/base/AppContext.h"
#include "core/base/CodePage.h"
#include "core/lookup/WordBookDictionary.h"
#include "core/lookup/SpellTable.h"
#include "support/TempDir.h"

#include <QHash>

#include <gtest/gtest.h>

#include <random>

using namespace tarvel;

namespace {

// The optimal string alignment distance, whole table, no cut-off.
int plainDistance(const std::u16string &a, const std::u16string &b)
{
    // Row i covers the first i characters of a and column j the first j of b. Row 0 and column 0
    // hold pure insert or delete costs.
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (std::size_t i = 0; i <= n; ++i)
        d[i][0] = int(i);
    for (std::size_t j = 0; j <= m; ++j)
        d[0][j] = int(j);
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // An adjacent swap costs one, but only as a final step on d[i-2][j-2]. No substring is
            // edited twice, so "ca" to "abc" costs 3 rather than 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

// Two searched dictionaries (GBK with CR LF; UTF-8 with a byte-order mark)
// and how common some of their words are.
struct SpellingFixture : ::testing::Test {
    test::TempDir dir;
    // A smaller number ranks first within one distance: receive (500) comes before recipe (2500),
    // and believe (200) before deceive (6000).
    QHash<QString, std::uint32_t> ranks{{"believe", 200}, {"receive", 500},  {"recipe", 2500},
                                        {"relieve", 3000}, {"deceive", 6000}};

    void SetUp() override
    {
        // The catalogue names map to files under Data. "Missing" has no file entry at all.
        dir.write("Setup.ini", cp936::encode(QStringLiteral(
            "[Dic]\r\nDicPath=Data\r\n[FileName]\r\nFirst=First.KM\r\nSecond=Second.KM\r\nOff=Off.KM\r\n")));
        // "Receive" and "receive" are case variants of one word, and the CR LF lines are code page
        // 936 text.
        dir.write("Data/First.KM", cp936::encode(QStringLiteral(
            "Receive\t\tproper\t0\r\n"
            "receive\t\tshoudao\t0\r\n"
            "receipt\t\tshouju\t0\r\n"
            "recipe\t\tshipu\t0\r\n"
            "reverie\t\tkongxiang\t0\r\n"
            "deceive\t\tqipian\t0\r\n"
            "believe\t\txiangxin\t0\r\n"
            "recieved\tno definition field\r\n" // too few fields: never a hit
            "cat\t\tmao\t0\r\ncut\t\tqie\t0\r\ncog\t\tchilun\t0\r\ndot\t\tdian\t0\r\n"
            "中国\t\tChina\t0\r\n")));
        // A BOM, LF endings and no trailing field still make valid lines here: "Relieve" shows up
        // as a suggestion.
        dir.write("Data/Second.KM", "\xEF\xBB\xBF" + QStringLiteral("Relieve\t\tjianqing\nreceive\t\tdup\n").toUtf8());
        // This file holds the exact typo, but its dictionary is unticked, so "recieve" is never
        // suggested.
        dir.write("Data/Off.KM", "recieve\t\ttypo\t0\r\n");
    }
    QList<CatalogueItem> searched() const
    {
        // The catalogue order includes a ticked entry with no file and an unticked one, and the
        // shelf must skip both.
        return {{"First", true}, {"Missing", true}, {"Off", false}, {"Second", true}};
    }
};

} // namespace

TEST(SpellDistance, TheCutOffDistanceAgreesWithTheWholeTable)
{
    const struct {
        const char16_t *a, *b;
        int expected;
    } cases[] = {
        {u"", u"ab", 2},      {u"abc", u"abc", 0}, {u"ab", u"ba", 1},      {u"recieve", u"receive", 1},
        {u"flaw", u"lawn", 2}, {u"kitten", u"sitting", 3}, {u"ca", u"abc", 3}, {u"a", u"bcd", 3},
    };
    // With a limit of 2, distances above it come back as 3. For example, kitten and sitting are 3
    // apart and the result is also 3.
    for (const auto &c : cases)
        EXPECT_EQ(lookup::boundedDistance(c.a, c.b, 2), c.expected) << QString::fromUtf16(c.a).toStdString();

    // Random words of a small alphabet, so near pairs are common.
    std::mt19937 rng(7);
    auto word = [&] {
        // Words are 0 to 7 letters long and drawn from a, b and c. The fixed seed 7 makes every
        // run check the same pairs.
        std::u16string w(rng() % 8, u'a');
        for (char16_t &c : w)
            c = char16_t(u'a' + rng() % 3);
        return w;
    };
    for (int i = 0; i < 5000; ++i) {
        const std::u16string a = word(), b = word();
        for (int limit : {0, 1, 2})
            ASSERT_EQ(lookup::boundedDistance(a, b, limit), std::min(plainDistance(a, b), limit + 1))
                << QString::fromStdU16String(a).toStdString() << " " << QString::fromStdU16String(b).toStdString();
    }
}

TEST_F(SpellingFixture, NearerFirstThenMoreCommonThenAlphabetical)
{
    AppContext ctx(dir.path());
    lookup::WordBookShelf books(ctx);
    // Words missing from the table get kNoRank, which sorts them after the ranked words of the
    // same distance, as receipt shows.
    const lookup::RankOf rankOf = [this](const QString &w) { return ranks.value(w, lookup::kNoRank); };
    const struct {
        const char *typed;
        int max;
        QStringList expected;
    } cases[] = {
        // A swap is one edit; the lower-case spelling stands for its variants;
        // a word only the second dictionary has keeps its spelling there.
        {"recieve", 8, {"receive", "Relieve", "believe", "recipe", "deceive"}},
        {"Recieve", 8, {"receive", "Relieve", "believe", "recipe", "deceive"}},
        {"recieve", 2, {"receive", "Relieve"}},
        // The word itself in other letters first; a word without a rank after
        // the ranked ones of its distance.
        {"RECEIVE", 8, {"receive", "deceive", "recipe", "Relieve", "receipt"}},
        // No ranks: alphabetical.
        {"cot", 8, {"cat", "cog", "cut", "dot"}},
        {"中文", 8, {"中国"}},
        {"  ", 8, {}},
        {"xylophone", 8, {}},
        {"receivereceivereceivereceivereceivereceivereceivereceive", 8, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(books.searched(searched()).spellingSuggestions(QString::fromUtf8(c.typed), c.max, rankOf), c.expected) << c.typed;
}

TEST_F(SpellingFixture, AChangedDictionaryIsReadAgainAndAnUnreadableOneSuggestsNothing)
{
    AppContext ctx(dir.path());
    lookup::WordBookShelf books(ctx);
    // An empty RankOf is accepted and leaves all words unranked.
    EXPECT_EQ(books.searched(searched()).spellingSuggestions("reciept", 1, {}), QStringList{"receipt"});
    // Rewriting the file on disk must replace the words the shelf saw in the first call.
    dir.write("Data/First.KM", "recipient\t\tx\t0\r\nreceipts\t\ty\t0\r\n");
    EXPECT_EQ(books.searched(searched()).spellingSuggestions("reciept", 8, {}), QStringList{"receipts"});
    // A catalogue of just a missing file gives an empty list rather than an error.
    EXPECT_TRUE(books.searched({{"Missing", true}}).spellingSuggestions("reciept", 8, {}).isEmpty());
}
