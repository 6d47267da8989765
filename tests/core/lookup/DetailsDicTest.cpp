/*
 * Tests the details dictionary: how its one-line records split into eight fields, and how
 * DetailsDic and DetailsDictionary read, render and save them. getDetailsDicField is checked on
 * its own, with default and changed separators. The fixture writes three files into a temporary
 * folder: a Setup.ini naming the dictionary "Borel", a data file with two records, and an
 * INI-style index that maps headwords to record numbers. The tests then look words up, render
 * result-page blocks and save records. A save either appends a record or replaces one. It refuses
 * headwords the index cannot hold before either file changes. formatDetailsRecord and
 * findSeparatorInFields are checked together, so that checked fields written out read back
 * unchanged.
 */
#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "core/lookup/DetailsDic.h"
#include "core/lookup/DetailsDictionary.h"
#include "core/words/LookupWord.h"
#include "core/lookup/ResultPage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tarvel;

TEST(DetailsDicField, ExtractsEveryFieldOfBothAntonymForms)
{
    const DetailsSeparators def;
    // Each case gives a record, the separators it is read with, and the eight expected fields in
    // order: headword, phonetic, Chinese, English, then the fields the result page shows as leibi,
    // tongyi, sample and the last one.
    struct Case {
        const char *name;
        const char *record;
        DetailsSeparators sep;
        std::array<const char *, 8> fields;
    };
    // With itemE "||", the "[" after it stays in field 1 ("[g"). With shiYiE "~", the "@" stays
    // inside field 2, which ends at "~" ("q@en").
    DetailsSeparators changed;
    changed.itemE = "||";
    changed.shiYiE = "~";
    // With fanYi set to "&*", a record written with "%*" still splits the sample "s" from the last
    // field "a".
    DetailsSeparators amp;
    amp.fanYi = "&*";
    // The dollar case shows that the first "$" ends field 3: "costs $5$l" reads as "costs " and
    // "5$l". A record with no separators gives eight empty fields.
    const Case cases[] = {
        {"writer form", "go#[gou]qu@to move$went%^walk&Sample:I go home.&*come&", def,
         {"go", "gou", "qu", "to move", "went", "walk", "I go home.", "come"}},
        {"reader form", "go#[gou]qu@to move$went%^walk&Sample:I go.%*come&", def,
         {"go", "gou", "qu", "to move", "went", "walk", "I go.", "come"}},
        {"writer form, configured so", "go#[g]q@e$l%^t&Sample:s%*a&", amp,
         {"go", "g", "q", "e", "l", "t", "s", "a"}},
        {"empty fields", "go#[]q@$%^&Sample:&*&", def, {"go", "", "q", "", "", "", "", ""}},
        {"dollar in the English definition", "go#[g]q@costs $5$l%^t&Sample:s&*a&", def,
         {"go", "g", "q", "costs ", "5$l", "t", "s", "a"}},
        {"changed separators", "go||[g]q@en~l$x%^t&Sample:s&*a&", changed,
         {"go", "[g", "q@en", "l", "x", "t", "s", "a"}},
        {"no separators", "plain", def, {"", "", "", "", "", "", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int n = 0; n < 8; ++n)
            EXPECT_EQ(getDetailsDicField(QString::fromUtf8(c.record), n, c.sep), QString::fromUtf8(c.fields[size_t(n)]))
                << "field " << n;
    }
    // A field number past 7 gives an empty string rather than failing.
    EXPECT_EQ(getDetailsDicField("go#[g]q@e$l%^t&Sample:s&*a&", 8, def), "");
}

TEST(DetailsDicField, WorksOnCharactersNotBytes)
{
    // 睝 is B2 40 and 臸 is C5 5D in GBK: their second bytes are "@" and "]".
    const QString record = QString::fromUtf8("w#[p]睝臸@en$l%^t&Sample:s&*a&");
    // Field 2 keeps both characters whole, and field 3 starts after the real "@".
    EXPECT_EQ(getDetailsDicField(record, 2, DetailsSeparators{}), QString::fromUtf8("睝臸"));
    EXPECT_EQ(getDetailsDicField(record, 3, DetailsSeparators{}), "en");
}

namespace {

// Record numbers count from 0 in file order, so "go" is 0 and "run" is 1.
struct DetailsFixture : ::testing::Test {
    test::TempDir dir;
    void SetUp() override
    {
        dir.write("Setup.ini", "[Detail_Dic]\r\npath=\\Dic\\\r\nBorelDic=Borel\r\n");
        // "qu" in GBK: 去 = C8 A5
        dir.write("Dic/borel_word.km", "go#[gou]\xC8\xA5@to move$went%^walk&Sample:Go on, we go.&*come&\r\n"
                                       "run#[]pao@$%^&Sample:RUN fast&*&\r\n");
        // "Run" differs in case from the stored headword. "far" points past the two records and
        // "bad" holds no number, and the tests below show each outcome.
        dir.write("Dic/borel_word.idx", "[Index]\r\ngo=0\r\nRun=1\r\nfar=7\r\nbad=x\r\n");
    }
};

} // namespace

namespace {

// The details dictionary's block for word, appended to lines (nothing when
// it has no record).
void appendBlock(DetailsDic &details, const QString &word, QStringList &lines)
{
    lookup::DetailsDictionary dictionary(details);
    if (const auto entry = dictionary.find(word))
        lines.append(dictionary.block(*entry));
}

} // namespace

TEST_F(DetailsFixture, RendersTheBlockWithTheFirstSampleOccurrenceHighlighted)
{
    AppContext ctx(dir.path());
    DetailsDic details(ctx);
    QStringList lines;
    appendBlock(details, "go", lines);
    // The phonetic "[gou]" is shown as "/gou/". The sample match is case-sensitive: the leading
    // "Go" is passed over and the first exact "go" is highlighted.
    EXPECT_EQ(lines, (QStringList{resultpage::detailsNameLine("Borel"),
                                  resultpage::entryLine("go", "/gou/", QString::fromUtf8("去")),
                                  resultpage::englishLine("to move"), resultpage::leibiLine("went"),
                                  resultpage::tongyiLine("walk"),
                                  resultpage::samplesLine("Go on, we ", "go", "."), resultpage::spacerLine()}));
}

// "RUN" finds the index key "Run", and the block uses the record's headword "run".
TEST_F(DetailsFixture, IndexIgnoresCaseEmptyFieldsAreLeftOutAndOtherCaseIsNotHighlighted)
{
    AppContext ctx(dir.path());
    DetailsDic details(ctx);
    QStringList lines;
    appendBlock(details, "RUN", lines);
    // The empty phonetic shows as "//". The empty English, leibi and tongyi fields give no lines.
    // "RUN" in the sample does not match "run", so the sample is plain.
    EXPECT_EQ(lines, (QStringList{resultpage::detailsNameLine("Borel"), resultpage::entryLine("run", "//", "pao"),
                                  resultpage::plainSamplesLine("RUN fast"), resultpage::spacerLine()}));
    lines.clear();
    appendBlock(details, "missing", lines);
    // A word with no index key and an index value that is not a number both give no block.
    appendBlock(details, "bad", lines);
    EXPECT_TRUE(lines.isEmpty());
    // An index number past the last record is an error, not a miss.
    EXPECT_THROW(appendBlock(details, "far", lines), TarvelError);
    // The data file was parsed once for every lookup above, including the one that threw.
    EXPECT_EQ(details.dataBuilds(), 1);
}

TEST_F(DetailsFixture, MissingDataFileIsAnErrorMissingIndexMeansNoRecord)
{
    AppContext ctx(dir.path());
    DetailsDic details(ctx);
    QStringList lines;
    QFile::remove(dir.file("Dic/borel_word.idx"));
    appendBlock(details, "go", lines);
    // Without the index there is no number to look up, so the word has no record and nothing is
    // thrown.
    EXPECT_TRUE(lines.isEmpty());
    QFile::remove(dir.file("Dic/borel_word.km"));
    // The missing data file throws even for a word the index never held.
    EXPECT_THROW(appendBlock(details, "nothing", lines), TarvelError);
}

TEST_F(DetailsFixture, SaveAppendsThenReplacesAndSamplesKeepTheirLineBreaks)
{
    AppContext ctx(dir.path());
    DetailsDic details(ctx);
    DetailsFields fields = {"new", "nju:", "xin", "fresh $ly", "knew", "novel", "A new day.\nAnd a new\r\nnight.",
                            "old"};
    // The new record takes number 2, after the fixture's records 0 and 1.
    EXPECT_EQ(details.saveInDetailsDic(fields), 2);
    EXPECT_TRUE(dir.read("Dic/borel_word.idx").contains("new=2"));
    const QByteArray data = dir.read("Dic/borel_word.km");
    // Both LF and CRLF inside the sample are written as "<br>", so each record stays on one
    // CRLF-ended line.
    EXPECT_TRUE(data.endsWith("new#[nju:]xin@fresh $ly$knew%^novel&Sample:A new day.<br>And a new<br>night.&*old&\r\n"));

    // The record reads back whole, apart from the "$" the format cannot hold.
    auto rec = details.findInDetailsDic("new");
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->number, 2);
    // On reading back, each "<br>" becomes "\n", so the CRLF does not come back.
    EXPECT_EQ(rec->fields[6], "A new day.\nAnd a new\nnight.");
    EXPECT_EQ(rec->fields[7], "old");
    EXPECT_EQ(rec->fields[3], "fresh ");

    fields[3] = "fresh";
    fields[7] = "stale";
    // Saving the same headword again keeps number 2 and replaces its line. The file still ends up
    // with 3 lines.
    EXPECT_EQ(details.saveInDetailsDic(fields), 2);
    rec = details.findInDetailsDic("new");
    EXPECT_EQ(rec->fields[3], "fresh");
    EXPECT_EQ(rec->fields[7], "stale");
    EXPECT_EQ(dir.read("Dic/borel_word.km").count("\r\n"), 3);
    EXPECT_EQ(details.dataBuilds(), 2); // the rewrite was noticed
}

TEST_F(DetailsFixture, HeadwordsTheIndexCannotHoldAreRefusedBeforeAnyFileIsTouched)
{
    // The refusal text comes from the message keyed 422 in this language file, with "%s" replaced
    // by the normalised headword.
    dir.write("Lang/CHS.ini", "[Message]\r\n422=Cannot index \"%s\".\r\n");
    AppContext ctx(dir.path());
    DetailsDic details(ctx);
    const QByteArray data = dir.read("Dic/borel_word.km");
    const QByteArray index = dir.read("Dic/borel_word.idx");
    // These headwords would make an index line that is a section header, a comment, a second "=",
    // an empty key, or several lines.
    for (const QString word : {"[note", ";x", "key=value", "", " \t\r\n", "\r\n[Index]\r\n"}) {
        SCOPED_TRACE(word.toStdString());
        DetailsFields fields = {word, "p", "c", "", "", "", "", ""};
        try {
            details.saveInDetailsDic(fields);
            ADD_FAILURE() << "saved";
        } catch (const TarvelError &e) {
            EXPECT_EQ(e.text(), "Cannot index \"" + words::normalizeWord(word) + "\".");
        }
        // Both files stay byte-identical after each refused save.
        EXPECT_EQ(dir.read("Dic/borel_word.km"), data);
        EXPECT_EQ(dir.read("Dic/borel_word.idx"), index);
    }
}

TEST_F(DetailsFixture, BlanksAndBreaksInAHeadwordAreNormalisedSoItsRecordIsFoundAgain)
{
    AppContext ctx(dir.path());
    DetailsDic details(ctx);
    // The headword is normalised to "give up": the outer blanks and the line break go, and the tab
    // becomes a space.
    DetailsFields fields = {"  give\tup \r\n", "p", "c", "", "", "", "", ""};
    EXPECT_EQ(details.saveInDetailsDic(fields), 2);
    // Saved again: the same record, not a new one each time.
    EXPECT_EQ(details.saveInDetailsDic(fields), 2);
    // There are two fixture lines plus one record, so the second save replaced the first.
    EXPECT_EQ(dir.read("Dic/borel_word.km").count("\r\n"), 3);
    EXPECT_TRUE(dir.read("Dic/borel_word.idx").endsWith("give up=2\r\n"));
    auto rec = details.findInDetailsDic("give up");
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->fields[0], "give up");
}

// Every field written from checked fields reads back as itself; a field
// holding a separator is caught, wherever the separator sits.
TEST(DetailsRecord, SeparatorsInsideFieldsAreFoundAndCleanFieldsReadBack)
{
    const DetailsSeparators sep;
    // These fields hold "&", "=", ";", brackets and a line break, none of which is a default
    // separator on its own.
    const DetailsFields clean = {"pick up", "pik", "拾起 & 接", "to lift (sth)", "a=b", "raise; lift", "line 1\nline 2",
                                 "drop & fall"};
    EXPECT_EQ(findSeparatorInFields(clean, sep).field, -1);
    const QString record = formatDetailsRecord(clean);
    for (int n = 0; n < 8; ++n) {
        QString read = getDetailsDicField(record, n, sep);
        // Field 6 comes back with "<br>" for each line break, so it is converted before comparing.
        EXPECT_EQ(n == 6 ? read.replace("<br>", "\n") : read, clean[static_cast<size_t>(n)]) << n;
    }

    const struct {
        int field;
        const char *text;
        const char *separator;
    } cases[] = {{0, "a#b", "#"},      {2, "x]y", "]"},        {3, "mail@home", "@"}, {4, "$5", "$"},
                 {5, "a%^b", "%^"},    {6, "x&Sample:y", "&Sample:"}, {6, "a&*b", "&*"}, {7, "50%*2", "%*"},
                 {1, "ok", nullptr}};
    for (const auto &c : cases) {
        DetailsFields f = clean;
        f[static_cast<size_t>(c.field)] = QString::fromUtf8(c.text);
        const SeparatorInField found = findSeparatorInFields(f, sep);
        EXPECT_EQ(found.field, c.separator ? c.field : -1) << c.text;
        EXPECT_EQ(found.separator, QString::fromUtf8(c.separator ? c.separator : "")) << c.text;
    }

    // Separators configured in Setup.ini count as well.
    DetailsSeparators custom;
    custom.shiYiE = "|";
    DetailsFields f = clean;
    f[5] = "a|b";
    // "|" is caught in field 5 even though shiYiE ends field 2, so every field is checked against
    // every separator.
    EXPECT_EQ(findSeparatorInFields(f, custom).field, 5);
}
