#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "core/ecdict/EcdictDictionary.h"
#include "core/lookup/DetailsDictionary.h"
#include "core/lookup/DictionarySet.h"
#include "core/lookup/WordBookDictionary.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tarvel;
using lookup::DicEntry;
using lookup::SearchMode;

namespace {

// Two word books, one catalogued without a file, the details dictionary and
// ECDICT's forms.
struct DictionaryFixture : ::testing::Test {
    test::TempDir dir;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<lookup::WordBookShelf> books;
    std::unique_ptr<DetailsDic> details;

    void SetUp() override
    {
        dir.write("Setup.ini", "[FileName]\r\nOne=one.km\r\nTwo=two.km\r\nGone=gone.km\r\n[Dic]\r\nDicPath=Data\r\n"
                               "[Detail_Dic]\r\npath=\\Data\\DetailsDic\\\r\nBorelDic=Borel\r\n");
        dir.write("Data/one.km", "abate\t/a1/\tfirst\t1\r\nabide\t/ab/\tstay\t1\r\ngo\t/g/\tgo-def\t1\r\n");
        dir.write("Data/two.km", "abate\t/a2/\tsecond\t1\r\n");
        dir.write("Data/DetailsDic/borel_word.km", "abate#[e]jian@to lessen$$%^&Sample:abate it&*&\r\n"
                                                   "rare#[r]xi@seldom$$%^&Sample:&*&\r\n");
        dir.write("Data/DetailsDic/borel_word.idx", "[Index]\r\nabate=0\r\nrare=1\r\n");
        dir.write("Data/ECDICT_FORMS.txt", "\xEF\xBB\xBFwent\tgo\tp\r\nabated\tabate\td\r\n");
        ctx = std::make_unique<AppContext>(dir.path());
        books = std::make_unique<lookup::WordBookShelf>(*ctx);
        details = std::make_unique<DetailsDic>(*ctx);
    }

    std::shared_ptr<lookup::Dictionary> detailsDictionary()
    {
        return std::make_shared<lookup::DetailsDictionary>(*details);
    }

    static QStringList names(const std::vector<lookup::Hit> &hits)
    {
        QStringList out;
        for (const lookup::Hit &h : hits)
            out << h.dictionary;
        return out;
    }
};

} // namespace

// What every dictionary a lookup reads promises: its entry for a headword it
// holds, nothing for one it does not, an exception when its file cannot be
// read, and its own prefix matches.
TEST_F(DictionaryFixture, EveryDictionaryFindsItsEntryMissesOthersAndThrowsWhenUnreadable)
{
    const struct {
        const char *kind;
        std::function<std::shared_ptr<lookup::Dictionary>()> make;
        const char *file;
        DicEntry abate;
        QStringList matchesAb;
        bool answers;
    } cases[] = {
        {"word book", [this] { return books->book("One"); }, "Data/one.km", {"abate", "/a1/", "first"},
         {"abate", "abide"}, true},
        // The details dictionary suggests nothing: a word only it holds is a miss.
        {"details", [this] { return detailsDictionary(); }, "Data/DetailsDic/borel_word.km", {"abate", "e", "jian"},
         {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        std::shared_ptr<lookup::Dictionary> dic = c.make();
        const std::optional<lookup::Entry> entry = dic->find("abate");
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->basic(), c.abate);
        // Its block shows its own entry under its own name.
        const QString block = dic->block(*entry).join('\n');
        EXPECT_TRUE(block.contains(dic->name()) && block.contains(c.abate.shiYi)) << block.toStdString();
        EXPECT_FALSE(dic->find("zebra"));
        EXPECT_FALSE(dic->find("abat"));
        EXPECT_EQ(dic->prefixMatch("ab", 10), c.matchesAb);
        EXPECT_EQ(dic->answersAlone(), c.answers);

        QFile::remove(dir.file(c.file));
        EXPECT_THROW(dic->find("abate"), TarvelError);
        EXPECT_THROW(dic->find("zebra"), TarvelError);
    }
}

TEST_F(DictionaryFixture, AllDictionariesGivesEveryHitInOrderAndFirstHitStopsAtTheFirstAnswer)
{
    const lookup::DictionarySet set({detailsDictionary(), books->book("Two"), books->book("One")});

    const lookup::LookupResult all = set.lookUp("abate", SearchMode::AllDictionaries);
    EXPECT_EQ(names(all.hits), (QStringList{"Borel", "Two", "One"}));
    EXPECT_TRUE(all.found());
    // The entry recorded is the last answering dictionary's.
    EXPECT_EQ(all.entry(), (DicEntry{"abate", "/a1/", "first"}));
    EXPECT_TRUE(all.failed.isEmpty());
    EXPECT_FALSE(all.incomplete);

    // The details dictionary before the first word book does not end the search.
    const lookup::LookupResult first = set.lookUp("abate", SearchMode::FirstHit);
    EXPECT_EQ(names(first.hits), (QStringList{"Borel", "Two"}));
    EXPECT_EQ(first.entry(), (DicEntry{"abate", "/a2/", "second"}));

    // A word only in a later book: first-hit mode still reaches it.
    EXPECT_EQ(set.lookUp("abide", SearchMode::FirstHit).entry(), (DicEntry{"abide", "/ab/", "stay"}));
}

TEST_F(DictionaryFixture, AHitOnlyInTheDetailsDictionaryIsAMissWithItsBlock)
{
    const lookup::DictionarySet set({detailsDictionary(), books->book("One")});
    const lookup::LookupResult rare = set.lookUp("rare", SearchMode::AllDictionaries);
    EXPECT_FALSE(rare.found());
    EXPECT_EQ(rare.entry(), std::nullopt);
    EXPECT_EQ(names(rare.hits), QStringList{"Borel"});

    // The details dictionary failing leaves a miss an answer: the word books
    // were all read.
    QFile::remove(dir.file("Data/DetailsDic/borel_word.km"));
    const lookup::LookupResult miss = set.lookUp("zebra", SearchMode::AllDictionaries);
    EXPECT_EQ(miss.failed, QStringList{"Borel"});
    EXPECT_FALSE(miss.incomplete);
}

TEST_F(DictionaryFixture, AnUnreadableDictionaryIsNamedOnceWhileTheOthersAnswer)
{
    const lookup::DictionarySet set = books->searched(
        {{"Gone", true}, {"Two", true}, {"Nameless", true}, {"Gone", true}, {"One", true}, {"Two", false}});
    // First-hit mode asks nothing after the first answer.
    const struct {
        SearchMode mode;
        QStringList failed;
        QStringList hits;
    } cases[] = {{SearchMode::AllDictionaries, {"Gone", "Nameless"}, {"Two", "One"}},
                 {SearchMode::FirstHit, {"Gone"}, {"Two"}}};
    for (const auto &c : cases) {
        const lookup::LookupResult result = set.lookUp("abate", c.mode);
        EXPECT_EQ(result.failed, c.failed);
        EXPECT_EQ(names(result.hits), c.hits);
        EXPECT_TRUE(result.found());
        EXPECT_TRUE(result.incomplete);
    }

    // Only broken dictionaries: nothing found, each named.
    const lookup::LookupResult broken = books->searched({{"Gone", true}}).lookUp("abate", SearchMode::AllDictionaries);
    EXPECT_FALSE(broken.found());
    EXPECT_TRUE(broken.hits.empty());
    EXPECT_EQ(broken.failed, QStringList{"Gone"});
    EXPECT_TRUE(lookup::DictionarySet().lookUp("abate", SearchMode::AllDictionaries).hits.empty());
}

TEST_F(DictionaryFixture, AnInflectedFormBringsItsBaseWordsHits)
{
    auto ecdict = std::make_shared<ecdict::EcdictDictionary>(*ctx);
    EXPECT_FALSE(ecdict->find("went"));
    EXPECT_EQ(ecdict->formOf("Went"), (lookup::FormOf{"go", "p"}));

    const lookup::DictionarySet set({detailsDictionary(), ecdict, books->book("Gone"), books->book("One")});
    // A form no dictionary holds: only its base word answers.
    const lookup::LookupResult abated = set.lookUp("abated", SearchMode::AllDictionaries);
    EXPECT_FALSE(abated.found());
    EXPECT_TRUE(abated.baseFound());
    EXPECT_EQ(abated.form, (lookup::FormOf{"abate", "d"}));
    EXPECT_EQ(names(abated.baseHits), (QStringList{"Borel", "One"}));
    EXPECT_EQ(abated.baseEntry(), (DicEntry{"abate", "/a1/", "first"}));
    // The word's failures, then the base word's, each once.
    EXPECT_EQ(abated.failed, QStringList{"Gone"});

    // Not a form: no base word. A form whose base nothing holds: named, no hits.
    EXPECT_TRUE(set.lookUp("abate", SearchMode::AllDictionaries).form.base.isEmpty());
    QFile::remove(dir.file("Data/one.km"));
    const lookup::LookupResult went = set.lookUp("went", SearchMode::AllDictionaries);
    EXPECT_EQ(went.form.base, "go");
    EXPECT_FALSE(went.baseFound());
    EXPECT_EQ(went.failed, (QStringList{"Gone", "One"}));
}
