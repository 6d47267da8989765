/*
 * Exercises the ECDICT import end to end over a temporary working folder that holds a user
 * Setup.ini, two user word books and the source files in src/. The small text helpers (phonetic
 * cleanup, definition splitting, inflection labels, resemble notes, lemma lines) are checked on
 * their own. importEcdict is then run on the fixture, and its output is read back through the
 * program's own readers: WordTable, the dictionary index, the catalogue, DetailsDic, BaseForms and
 * WordRanks. Later tests require that a second import replaces only generated files, that bad,
 * truncated or oversized input changes nothing, and that recoverImport either completes or rolls
 * back an import stopped at any step.
 */
#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "core/ecdict/BaseForms.h"
#include "core/ecdict/CsvReader.h"
#include "core/ecdict/EcdictImport.h"
#include "core/ecdict/WordRanks.h"
#include "core/lookup/DetailsDic.h"
#include "core/lookup/DicIndex.h"
#include "core/words/DicCatalogue.h"
#include "core/words/WordTable.h"
#include "support/EnglishTexts.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QDir>

#include <map>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// Collects every record of bytes, read in chunk-sized pieces; any reader error propagates to the
// caller.
std::vector<std::vector<std::string>> readAll(const QByteArray &bytes, qsizetype chunk)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    ecdict::CsvReader reader(buffer, chunk);
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> fields;
    while (reader.next(fields))
        records.push_back(fields);
    return records;
}

// These are the thirteen column names in the first line. The bad-input test shows that a CSV with
// other columns is refused.
const char kHeader[] = "word,phonetic,definition,translation,pos,collins,oxford,tag,bnc,frq,exchange,detail,audio\n";

// A small ECDICT-shaped CSV: quoted fields with commas and line breaks, \n
// escapes, an empty phonetic, entries without tags, a duplicate headword,
// non-ASCII headwords, an inflected form, the old phonetic font's leftovers.
QByteArray fixtureCsv()
{
    // Rows by physical line: 2 'hood, 3 abandon, 4 ablatograph, 5 and 6 adjournal (its quoted
    // translation spans a line break), 7 café, 8 and 9 go twice, 10 went, 11 an entry without a
    // translation, 12 AT&T. The cut-short test relies on these line numbers.
    QByteArray csv = kHeader;
    csv += "'hood,h\xCA\x8A""d,,\"n. \xE7\xBD\xA9\xEF\xBC\x9B\xE9\xA3\x8E\xE5\xB8\xBD\\nv. \xE8\xA6\x86\xE7\x9B\x96\\n[\xE7\xBD\x91\xE7\xBB\x9C] \xE8\x83\xA1\xE5\xBE\xB7\",,,,,0,0,,,\n";
    csv += "abandon,\xD3\x99'b\xC3\xA6nd\xD3\x99n,\"n. the trait of lacking restraint\\nv. forsake, leave behind\","
           "\"vt. \xE6\x94\xBE\xE5\xBC\x83, \xE6\x8A\x9B\xE5\xBC\x83, \xE9\x81\x97\xE5\xBC\x83, \xE4\xBD\xBF\xE5\xB1\x88\xE4\xBB\x8E\\nn. \xE6\x94\xBE\xE4\xBB\xBB\",,3,1,"
           "gk cet4 gre,2057,2182,d:abandoned/p:abandoned/i:abandoning/3:abandons,,\n";
    csv += "ablatograph,\xC3\xA6'bl\xC3\xA6t\xD3\x99^r\xC9\x91:f,,x,,,,gre,0,0,,,\n";
    csv += "adjournal,\xD3\x99'd\xCA\x92\\\\\\\\:n\xD3\x99l,,\"multi\nline \"\"quoted\"\"\",,,,,0,0,,,\n";
    csv += "caf\xC3\xA9,,,\xE5\x92\x96\xE5\x95\xA1\xE9\xA6\x86,,,,gre cet4,0,9000,,,\n";
    csv += "go,g\xD3\x99u,v. move,v. \xE5\x8E\xBB [go],,5,1,zk gre,100,50,p:went/d:gone,,\n";
    // The second go has the smaller frq (1), yet the first go wins everywhere below, so duplicates
    // are settled by order, not by rank.
    csv += "go,gou,,duplicate,,,,gre,1,1,,,\n";
    // Its exchange names go as the base (0:) and itself as a past tense (1:p); formOf finds the
    // kind p here.
    csv += "went,went,,go\xE7\x9A\x84\xE8\xBF\x87\xE5\x8E\xBB\xE5\xBC\x8F,,,,,0,0,0:go/1:p,,\n";
    csv += "no translation,,,,,,,,0,0,,,\n";
    // This is the only row ended by CRLF.
    csv += "AT&T,,,\xE5\x85\xAC\xE5\x8F\xB8,,,,,5,5,,,\r\n";
    return csv;
}

QByteArray fixtureResemble()
{
    // There are two groups. Each % line lists the words, and each line starting with "- word:"
    // gives that word's note. The unprefixed line after the first heading ends up in no note.
    return "% abandon, desert\r\n"
           "\xE8\xBF\x99\xE7\xBB\x84\xE8\xAF\x8D\r\n"
           "- abandon: \xE5\xBD\xBB\xE5\xBA\x95\xE6\x94\xBE\xE5\xBC\x83 & more\r\n"
           "- desert: \xE6\x8A\x9B\xE5\xBC\x83\r\n"
           "\r\n"
           "% go, walk\r\n"
           "- go: general\r\n";
}

// Two user books: GRE is installed and Mine is searched. The import must keep both entries first
// and unchanged.
const QByteArray kUserSetup = "[Dic]\r\nDicPath=Data\r\n\r\n[Detail_Dic]\r\npath=\\Data\\\r\ndicname=borel_word.km\r\n"
                              "indexname=borel_word.idx\r\n\r\n[FileName]\r\nMine=Mine.KM\r\nGRE=GRE.KM\r\n\r\n"
                              "[DicName]\r\nMine.KM=Mine\r\nGRE.KM=GRE\r\n\r\n[InstalledDic]\r\nMine=0\r\nGRE=1\r\n\r\n"
                              "[SearchedDic]\r\nMine=1\r\nGRE=0\r\n";

struct Fixture {
    test::TempDir dir;
    // Writes the user's setup and books under Data and the three import sources under src. The
    // lemma list starts with a ; comment and ends with a line without an arrow.
    Fixture()
    {
        dir.write("Setup.ini", kUserSetup);
        dir.write("Data/GRE.KM", "abandon\t/x/\tgive up\t0\r\n");
        dir.write("Data/Mine.KM", "mine\t\tmy own\t1\r\n");
        dir.write("src/ecdict.csv", fixtureCsv());
        dir.write("src/resemble.txt", fixtureResemble());
        dir.write("src/lemma.en.txt", "; En Lemma Database\r\ngo/227247 -> going,went,gone,goes\r\n"
                                      "abandon/4419 -> abandoned,abandoning,abandons\r\nbroken line\r\n");
    }
    ecdict::ImportSource source() const
    {
        return {dir.file("src/ecdict.csv"), dir.file("src/resemble.txt"), dir.file("src/lemma.en.txt")};
    }
};

// Reads a book as tab text and returns columns 1 to 4 of each row joined by |, stopping at the
// first row whose first column is empty.
QStringList bookRows(const QString &path)
{
    WordTable table;
    qint16 type = WordTable::kTabText;
    table.readBook(path, type);
    QStringList rows;
    for (int r = 1; r <= table.maxRow(); ++r) {
        if (table.text(r, 1).isEmpty())
            break;
        rows.append(table.text(r, 1) + '|' + table.text(r, 2) + '|' + table.text(r, 3) + '|' + table.text(r, 4));
    }
    return rows;
}

} // namespace

TEST(CsvReader, QuotedFieldsSurviveEveryChunkBoundary)
{
    // Covers a comma and a CRLF inside quotes, doubled quotes, empty fields at a line's end, and a
    // last record with no line end whose field is an empty quoted string. With a 1-byte chunk,
    // every boundary falls inside some token.
    const QByteArray csv = "a,\"b,c\",\"d\r\ne\"\r\n\"x \"\"y\"\"\",,\n,\nlast,\"\"";
    const std::vector<std::vector<std::string>> expected = {
        {"a", "b,c", "d\r\ne"},
        {"x \"y\"", "", ""},
        {"", ""},
        {"last", ""},
    };
    for (qsizetype chunk : {1, 2, 3, 7, 1 << 20}) {
        SCOPED_TRACE(chunk);
        EXPECT_EQ(readAll(csv, chunk), expected);
    }
}

TEST(CsvReader, AnUnclosedQuoteIsAnErrorNamingItsLine)
{
    try {
        readAll("a,b\n\"open,\nstill open\n", 4);
        FAIL() << "no error";
    } catch (const TarvelError &e) {
        EXPECT_TRUE(e.text(test::englishTexts()).contains("line 2")) << e.what();
    }
}

TEST(EcdictText, FieldsAreCleanedForTheGeneratedFiles)
{
    EXPECT_EQ(ecdict::cleanPhonetic("\xC3\xA6'bl\xC3\xA6t\xD3\x99^r\xC9\x91:f"),
              QString::fromUtf8("\xC3\xA6'bl\xC3\xA6t\xC9\x99\xC9\xA1r\xC9\x91:f"));
    EXPECT_EQ(ecdict::cleanPhonetic("\xD3\x99'd\xCA\x92\\\\\\\\:n"), QString::fromUtf8("\xC9\x99'd\xCA\x92\xC9\x9C:n"));
    // Brackets and slashes are removed, tabs and runs of spaces become one space, and the ends are
    // trimmed.
    EXPECT_EQ(ecdict::cleanPhonetic(" [a] / b\tc "), "a b c");
    EXPECT_EQ(ecdict::cleanPhonetic(""), "");

    // Splits at the two-character escape backslash-n, drops the backslash-r escape, trims each
    // piece, skips blank pieces and turns tabs into spaces.
    EXPECT_EQ(ecdict::definitionLines("n. one\\nv. two \\r\\n\\n  \\nadj. x\ty"),
              (QStringList{"n. one", "v. two", "adj. x y"}));

    struct Case {
        QStringList lines;
        QString concise;
    };
    // At most two lines are kept, each cut to three comma items and joined with a full-width
    // semicolon. A [网络] line is dropped when another line exists and kept when it is the only one.
    // Commas inside parentheses do not count as separators.
    const Case cases[] = {
        {{QString::fromUtf8("vt. 放弃, 抛弃, 遗弃, 使屈从"), QString::fromUtf8("n. 放任"), "adj. third"},
         QString::fromUtf8("vt. 放弃, 抛弃, 遗弃；n. 放任")},
        {{QString::fromUtf8("[网络] 胡德"), QString::fromUtf8("n. 罩；风帽")}, QString::fromUtf8("n. 罩；风帽")},
        {{QString::fromUtf8("[网络] 胡德；兜帽")}, QString::fromUtf8("[网络] 胡德；兜帽")},
        {{QString::fromUtf8("v. 使(马,鹰,等)戴头罩, a, b, c")}, QString::fromUtf8("v. 使(马,鹰,等)戴头罩, a, b")},
        {{}, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ecdict::conciseDefinition(c.lines), c.concise);

    // Each known letter gets its label, and the pieces are joined with a full-width comma; an
    // empty value (0:) and an unknown letter (x) are left out.
    EXPECT_EQ(ecdict::inflectionText("d:abandoned/p:abandoned/i:abandoning/3:abandons/0:/x:y"),
              QString::fromUtf8("过去分词 abandoned，过去式 abandoned，现在分词 abandoning，第三人称单数 abandons"));
    // The base is the value after 0:; an exchange without 0: names no base.
    EXPECT_EQ(ecdict::baseWordOf("0:go/1:p"), "go");
    EXPECT_EQ(ecdict::baseWordOf("p:went/d:gone"), "");
}

TEST(EcdictText, ResembleGivesEachWordTheOthersAndItsNote)
{
    const QHash<QString, QString> notes = ecdict::parseResemble(fixtureResemble());
    // Each word gets the other words of its group, then a full-width colon and its own note. walk
    // has no note line, so it gets only go.
    EXPECT_EQ(notes.value("abandon"), QString::fromUtf8("desert：彻底放弃 & more"));
    EXPECT_EQ(notes.value("desert"), QString::fromUtf8("abandon：抛弃"));
    EXPECT_EQ(notes.value("walk"), "go");
}

TEST(EcdictImport, WritesBooksDictionaryDetailsAndCatalogue)
{
    Fixture fx;
    AppContext ctx(fx.dir.path());
    std::vector<int> percents;
    const ecdict::ImportSummary summary =
        ecdict::importEcdict(ctx, fx.source(), [&](int p, const QString &) { percents.push_back(p); });
    // Ten data rows, counting both go rows and the row without a translation; the header is not
    // counted.
    EXPECT_EQ(summary.records, 10);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_TRUE(ecdict::isImported(ctx));

    // Word books: most common first, unknown frequency last; UTF-8 with BOM.
    const QByteArray gre = fx.dir.read("Data/ECDICT_GRE.KM");
    EXPECT_TRUE(gre.startsWith("\xEF\xBB\xBF"));
    // Rows are ordered by frq: go 50, abandon 2182, café 9000, then ablatograph with frq 0. Each
    // translation is shortened as conciseDefinition does, and each phonetic is cleaned.
    EXPECT_EQ(bookRows(fx.dir.file("Data/ECDICT_GRE.KM")),
              (QStringList{QString::fromUtf8("go|gəu|v. 去 [go]|0"),
                           QString::fromUtf8("abandon|ə'bændən|vt. 放弃, 抛弃, 遗弃；n. 放任|0"),
                           QString::fromUtf8("café||咖啡馆|0"),
                           QString::fromUtf8("ablatograph|æ'blætəɡrɑ:f|x|0")}));
    // abandon and café carry cet4, only go carries zk, and no row carries ielts.
    EXPECT_EQ(bookRows(fx.dir.file("Data/ECDICT_CET4.KM")).size(), 2);
    EXPECT_EQ(bookRows(fx.dir.file("Data/ECDICT_ZK.KM")), (QStringList{QString::fromUtf8("go|gəu|v. 去 [go]|0")}));
    EXPECT_TRUE(bookRows(fx.dir.file("Data/ECDICT_IELTS.KM")).isEmpty());

    // The searched dictionary: every entry with a text, the first of duplicates.
    lookup::DicFileIndex dic(fx.dir.file("Data/ECDICT.KM"));
    EXPECT_EQ(dic.find(QString::fromUtf8("café"))->shiYi, QString::fromUtf8("咖啡馆"));
    EXPECT_EQ(dic.find("go")->shiYi, QString::fromUtf8("v. 去 [go]"));
    // The translation's escaped line breaks become full-width semicolons.
    EXPECT_EQ(dic.find("'hood")->shiYi, QString::fromUtf8("n. 罩；风帽；v. 覆盖；[网络] 胡德"));
    // The line break inside the quoted field becomes a space, and the doubled quotes become single
    // ones.
    EXPECT_EQ(dic.find("adjournal")->shiYi, "multi line \"quoted\"");
    EXPECT_FALSE(dic.find("no translation"));
    // 8 is the 10 records less the second go and the row without a translation.
    EXPECT_EQ(summary.dictionaryLines, 8);

    // Catalogue: the user's entries first, as they were; marks for the new ones.
    EXPECT_EQ(catalogue::dicNames(ctx).mid(0, 2), (QStringList{"Mine", "GRE"}));
    // Nine generated entries follow the user's two.
    EXPECT_EQ(catalogue::dicNames(ctx).size(), 2 + 9);
    const QList<CatalogueItem> installed = catalogue::installedDics(ctx);
    const QList<CatalogueItem> searched = catalogue::searchedDics(ctx);
    EXPECT_EQ(installed[0], (CatalogueItem{"Mine", false}));
    EXPECT_EQ(searched[1], (CatalogueItem{"GRE", false}));
    EXPECT_EQ(installed.last(), (CatalogueItem{ecdict::dictionaryDisplayName(), false}));
    EXPECT_EQ(searched.last(), (CatalogueItem{ecdict::dictionaryDisplayName(), true}));
    // The first generated entry is installed but not searched, while the dictionary itself, last
    // in both lists, is searched but not installed.
    EXPECT_EQ(installed[2], (CatalogueItem{QString::fromUtf8("中考词汇"), true}));
    EXPECT_EQ(searched[2], (CatalogueItem{QString::fromUtf8("中考词汇"), false}));
    EXPECT_EQ(ctx.setupIni().readString("DicName", "ECDICT_GRE.KM", {}), QString::fromUtf8("GRE词汇"));

    // Details: English definition with the inflections, synonyms from the notes.
    DetailsDic details(ctx);
    EXPECT_EQ(details.dataPath(), fx.dir.file("Data/ecdict_word.km"));
    const auto rec = details.findInDetailsDic("abandon");
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->fields[1], QString::fromUtf8("ə'bændən"));
    // The details keep the full translation, unlike the shortened one in the books.
    EXPECT_EQ(rec->fields[2], QString::fromUtf8("vt. 放弃, 抛弃, 遗弃, 使屈从；n. 放任"));
    EXPECT_EQ(rec->fields[3], QString::fromUtf8("n. the trait of lacking restraint; v. forsake, leave behind; "
                                                "词形：过去分词 abandoned，过去式 abandoned，现在分词 abandoning，"
                                                "第三人称单数 abandons"));
    // The note's & is stored as the full-width ＆, just as the square brackets in go's translation
    // become 【】.
    EXPECT_EQ(rec->fields[5], QString::fromUtf8("desert：彻底放弃 ＆ more"));
    EXPECT_EQ(details.findInDetailsDic("go")->fields[2], QString::fromUtf8("v. 去 【go】"));
    EXPECT_FALSE(details.findInDetailsDic("went")); // no tag, rank or note: not in the details
    EXPECT_FALSE(details.findInDetailsDic("AT&T")); // a separator in the headword

    EXPECT_TRUE(fx.dir.read("Data/ECDICT-LICENSE.txt").contains("Copyright (c) 2017 Linwei"));

    // Inflected forms: from the exchange column and from the lemma list.
    ecdict::BaseForms forms(ecdict::formsPath(ctx));
    // Lookups ignore case (Went). A base itself, an unknown word and the empty word each give an
    // empty base.
    const std::pair<const char *, const char *> bases[] = {
        {"went", "go"}, {"Went", "go"}, {"gone", "go"}, {"abandoned", "abandon"},
        {"go", ""},     {"zebra", ""},  {"", ""},
    };
    for (const auto &[word, base] : bases)
        EXPECT_EQ(forms.baseOf(word), base) << word;
    // The kinds of form: from the form's own record, else from the forms its
    // base's record lists; the lemma list alone gives none.
    const std::pair<const char *, const char *> kinds[] = {
        {"went", "p"}, {"gone", "d"}, {"abandoned", "dp"}, {"abandons", "3"}, {"going", ""},
    };
    // abandoned appears as both d and p in abandon's exchange, so it gets dp; going comes only
    // from the lemma list, so it has no kinds.
    for (const auto &[word, letters] : kinds)
        EXPECT_EQ(forms.formOf(word).kinds, letters) << word;

    // How common words are: the corpus rank, else the BNC rank, the first
    // record's, lower case; words with neither have none.
    ecdict::WordRanks ranks(ecdict::ranksPath(ctx));
    // go's frq of 50 wins over its bnc of 100. AT&T is found as at&t. 'hood and went have 0 in
    // both columns, which counts as no rank.
    const std::pair<const char *, std::uint32_t> expectedRanks[] = {
        {"go", 50}, {"abandon", 2182}, {"at&t", 5}, {"'hood", lookup::kNoRank}, {"went", lookup::kNoRank},
    };
    for (const auto &[word, rank] : expectedRanks)
        EXPECT_EQ(ranks.rankOf(word), rank) << word;
}

TEST(EcdictForms, AMissingOrChangedFileIsReadAgain)
{
    test::TempDir dir;
    ecdict::BaseForms forms(dir.file("forms.txt"));
    // A missing file gives no forms but must not stop the read that follows once the file appears.
    EXPECT_EQ(forms.baseOf("went"), "");
    dir.write("forms.txt", "\xEF\xBB\xBFwent\tgo\r\nmice\tmouse\r\n");
    EXPECT_EQ(forms.baseOf("mice"), "mouse");
    dir.write("forms.txt", "\xEF\xBB\xBFwent\twend\r\n\r\nno tab\r\n");
    // The blank line and the line without a tab are skipped, and mice, gone from the file, no
    // longer has a base.
    EXPECT_EQ(forms.baseOf("went"), "wend");
    EXPECT_EQ(forms.baseOf("mice"), "");
    // A third column names the kinds: known letters only, each once.
    dir.write("forms.txt", "\xEF\xBB\xBFstates\tstate\ts3\r\nbetter\tgood\trxr\tmore\r\n");
    EXPECT_EQ(forms.formOf("states").kinds, "s3");
    EXPECT_EQ(forms.formOf("Better").base, "good");
    // rxr keeps r once and drops x, which is not a known kind; the fourth column is ignored.
    EXPECT_EQ(forms.formOf("better").kinds, "r");
    // Spaces after commas are trimmed, and each form maps to the lemma before the slash; a line
    // starting with ; gives nothing.
    EXPECT_EQ(ecdict::formsOfLemmaLine("be/1 -> is, was,were"),
              (QList<QPair<QString, QString>>{{"is", "be"}, {"was", "be"}, {"were", "be"}}));
    EXPECT_TRUE(ecdict::formsOfLemmaLine("; be/1 -> is").isEmpty());
}

TEST(EcdictImport, ASecondImportReplacesTheGeneratedFilesAndNothingElse)
{
    Fixture fx;
    {
        AppContext ctx(fx.dir.path());
        ecdict::importEcdict(ctx, fx.source());
    }
    const QByteArray setup = fx.dir.read("Setup.ini");
    const QByteArray gre = fx.dir.read("Data/GRE.KM");
    const QByteArray mine = fx.dir.read("Data/Mine.KM");
    const QByteArray book = fx.dir.read("Data/ECDICT_GRE.KM");

    // The user changed a mark of an imported book; a new data release arrives.
    {
        AppContext ctx(fx.dir.path());
        // This is the user's edit to a generated entry's mark, which the next import must keep.
        ctx.setupIni().writeString("SearchedDic", QString::fromUtf8("GRE词汇"), "1");
    }
    const QByteArray userSetup = fx.dir.read("Setup.ini");
    ASSERT_NE(userSetup, setup);
    // The new release holds one row, so the generated GRE book must be replaced rather than
    // merged.
    fx.dir.write("src/ecdict.csv", QByteArray(kHeader) + "zeal,zi:l,,n. \xE7\x83\xAD\xE6\x83\x85,,,,gre,10,10,,,\n");
    AppContext ctx(fx.dir.path());
    ecdict::importEcdict(ctx, fx.source());

    EXPECT_EQ(fx.dir.read("Setup.ini"), userSetup);
    EXPECT_EQ(fx.dir.read("Data/GRE.KM"), gre);
    EXPECT_EQ(fx.dir.read("Data/Mine.KM"), mine);
    EXPECT_NE(fx.dir.read("Data/ECDICT_GRE.KM"), book);
    EXPECT_EQ(bookRows(fx.dir.file("Data/ECDICT_GRE.KM")), (QStringList{QString::fromUtf8("zeal|zi:l|n. 热情|0")}));
    const QStringList left = QDir(fx.dir.file("Data")).entryList(QDir::Files | QDir::Hidden);
    // No file named like a temporary or backup copy may remain after a finished import.
    for (const QString &name : left)
        EXPECT_FALSE(name.contains(".tmp") || name.contains('~')) << name.toStdString();
}

TEST(EcdictImport, BadInputWritesNothing)
{
    struct Case {
        const char *name;
        QByteArray csv;
        const char *message;
    };
    const Case cases[] = {
        {"empty", "", "is empty"},
        {"another CSV", "name,price\napple,3\n", "not an ECDICT CSV file"},
        {"no entries", kHeader, "holds no dictionary entries"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh Fixture, so a write left by an earlier case cannot mask
        // this one.
        Fixture fx;
        fx.dir.write("src/ecdict.csv", c.csv);
        AppContext ctx(fx.dir.path());
        try {
            ecdict::importEcdict(ctx, fx.source());
            ADD_FAILURE() << "no error";
        } catch (const TarvelError &e) {
            EXPECT_TRUE(e.text(test::englishTexts()).contains(c.message)) << e.what();
        }
        // After a failed import the setup must be byte-for-byte as the Fixture wrote it.
        EXPECT_EQ(fx.dir.read("Setup.ini"), kUserSetup);
        EXPECT_FALSE(fx.dir.exists("Data/ECDICT.KM"));
        EXPECT_FALSE(ecdict::isImported(ctx));
    }
    AppContext ctx(QDir::tempPath());
    // A CSV path that does not exist must throw, even with no side files given.
    EXPECT_THROW(ecdict::importEcdict(ctx, {"/nonexistent/ecdict.csv", {}, {}}), TarvelError);
}

namespace {

// Every file of the working folder with its bytes (the import's sources in
// src/ are not part of it).
std::map<QString, QByteArray> workingFiles(const QString &folder)
{
    auto files = test::filesBelow(folder);
    // Keys are paths relative to folder, so the sources all begin with src/.
    std::erase_if(files, [](const auto &file) { return file.first.startsWith("src/"); });
    return files;
}

} // namespace

TEST(EcdictImport, ACsvCutShortIsRefusedAndTheEarlierImportStays)
{
    Fixture fx;
    {
        AppContext ctx(fx.dir.path());
        ecdict::importEcdict(ctx, fx.source());
    }
    const QByteArray full = fixtureCsv();
    const auto before = workingFiles(fx.dir.path());
    // Where a download or a copy may stop: inside the last record, inside a
    // quoted field, just before the last line end.
    const struct {
        const char *name;
        QByteArray csv;
        int line;
    } cuts[] = {
        {"inside the last record", full.left(full.size() - 9), 12},
        {"inside a quoted field", full.left(full.indexOf("multi") + 8), 5},
        {"before the last line end", full.left(full.size() - 2), 12},
    };
    for (const auto &c : cuts) {
        SCOPED_TRACE(c.name);
        fx.dir.write("src/ecdict.csv", c.csv);
        AppContext ctx(fx.dir.path());
        try {
            ecdict::importEcdict(ctx, fx.source());
            ADD_FAILURE() << "no error";
        } catch (const TarvelError &e) {
            // Message 567 takes the CSV's native path and the line number.
            EXPECT_EQ(e.text(), ctx.messageText("567").arg(QDir::toNativeSeparators(fx.dir.file("src/ecdict.csv")))
                                    .arg(c.line));
        }
        // The whole working folder, bytes included, must equal the earlier import's.
        EXPECT_TRUE(workingFiles(fx.dir.path()) == before);
    }
}

TEST(EcdictImport, SideFilesLargerThanAnyRealOneAreRefusedUnread)
{
    Fixture fx;
    {
        // Sparse: the size is there without the bytes.
        QFile lemma(fx.dir.file("src/lemma.en.txt"));
        ASSERT_TRUE(lemma.open(QIODevice::ReadWrite));
        // The file is one byte past kMaxSideFileBytes. The message below gives that limit in MiB
        // (>> 20).
        ASSERT_TRUE(lemma.resize(ecdict::kMaxSideFileBytes + 1));
    }
    AppContext ctx(fx.dir.path());
    try {
        ecdict::importEcdict(ctx, fx.source());
        ADD_FAILURE() << "no error";
    } catch (const TarvelError &e) {
        EXPECT_EQ(e.text(), ctx.messageText("568")
                                .arg(QDir::toNativeSeparators(fx.dir.file("src/lemma.en.txt")))
                                .arg(ecdict::kMaxSideFileBytes >> 20));
    }
    EXPECT_FALSE(ecdict::isImported(ctx));
    EXPECT_EQ(fx.dir.read("Setup.ini"), kUserSetup);
}

TEST(EcdictImport, AnImportCutShortIsFinishedOrUndoneAtTheNextStart)
{
    // A kill is modelled by an error thrown at a step: the files stay as the
    // step left them, the process goes on to the recovery a start runs.
    Fixture fx;
    {
        AppContext ctx(fx.dir.path());
        ecdict::importEcdict(ctx, fx.source());
    }
    const auto oldFiles = workingFiles(fx.dir.path());
    fx.dir.write("src/ecdict.csv", QByteArray(kHeader) + "zeal,zi:l,,n. \xE7\x83\xAD\xE6\x83\x85,,,,gre,10,10,,,\n");
    struct Stop {};
    QStringList steps;
    {
        AppContext ctx(fx.dir.path());
        // This run records the step names in order, and its resulting files become the
        // roll-forward target.
        ecdict::importEcdict(ctx, fx.source(), {}, [&](const QString &step) { steps << step; });
    }
    const auto newFiles = workingFiles(fx.dir.path());
    ASSERT_GT(steps.size(), 10);
    // For each step, the files are reset to the earlier import: the new import's files are deleted
    // first, so any file only it made is gone, and then the old files are written back. The import
    // is stopped at that step, and recoverImport must then give exactly the old files for a step
    // whose name starts with staged, and exactly the new files otherwise.
    for (int stop = 0; stop < steps.size(); ++stop) {
        SCOPED_TRACE(steps[stop].toStdString());
        // Back to the earlier import.
        for (const auto &[name, bytes] : newFiles)
            QFile::remove(fx.dir.file(name));
        for (const auto &[name, bytes] : oldFiles)
            fx.dir.write(name, bytes);
        {
            AppContext ctx(fx.dir.path());
            int n = 0;
            EXPECT_THROW(ecdict::importEcdict(ctx, fx.source(), {}, [&](const QString &) {
                // n counts the callback's calls, so the throw happens at the call whose zero-based
                // index is stop.
                if (n++ == stop)
                    throw Stop();
            }), Stop);
        }
        AppContext ctx(fx.dir.path());
        ecdict::recoverImport(ctx);
        const auto now = workingFiles(fx.dir.path());
        const bool before = steps[stop].startsWith("staged");
        EXPECT_TRUE(now == (before ? oldFiles : newFiles));
    }
}
