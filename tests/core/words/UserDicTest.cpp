/*
 * Tests for the user dictionary recorder. Each call to addSearchToUserDic either raises the count
 * on a matching tab-separated line of word, phonetic, definition and count, or appends a new line,
 * in the file that the default study plan names under the dictionary folder. After every call the
 * whole file is compared byte for byte, which also proves that the other lines stay as they were.
 * Further tests cover nextCount, which does the count arithmetic on its own; how tabs and line
 * breaks in recorded texts are flattened; and fillInUserDicFileName, which gives a plan with no
 * file name the default one.
 */
#include "core/base/AppContext.h"
#include "core/base/CodePage.h"
#include "core/base/TarvelError.h"
#include "core/words/UserDic.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

struct UserDicFixture : ::testing::Test {
    test::TempDir dir;
    void SetUp() override
    {
        // DicPath sets the folder, relative to the temporary root, in which the plan's FileName is
        // looked for, so every file checked below sits under Data.
        dir.write("Setup.ini", "[Dic]\r\nDicPath=Data\r\n");
        dir.write("StudyPlan/_DefaultPlan.ini", "[MyDic]\r\nFileName=my.km\r\n");
    }
    QByteArray file() const { return dir.read("Data/my.km"); }
};

} // namespace

TEST_F(UserDicFixture, CountsLookupsInPlace)
{
    AppContext ctx(dir.path());
    dir.write("Data/my.km", "first\t/f/\tx\t4\r\nempty\t\t\t\r\n");
    // Each step is one lookup plus the whole file expected after it. The steps run in order on the
    // same file, so every expectation builds on the one before.
    struct Step {
        const char *word, *yb, *sy;
        const char *expected;
    };
    // Trace: "go" is not in the file, so the first step appends it with count 1, and the second
    // step finds that line and raises it to 2.
    const Step steps[] = {
        {"go", "/g/", "qu", "first\t/f/\tx\t4\r\nempty\t\t\t\r\ngo\t/g/\tqu\t1\r\n"},
        {"go", "/g/", "qu", "first\t/f/\tx\t4\r\nempty\t\t\t\r\ngo\t/g/\tqu\t2\r\n"},
        // Looked up again after its dictionary was unticked: texts emptied, count kept.
        {"first", "", "", "first\t\t\t5\r\nempty\t\t\t\r\ngo\t/g/\tqu\t2\r\n"},
        // An empty count becomes 0.
        {"empty", "e", "", "first\t\t\t5\r\nempty\te\t\t0\r\ngo\t/g/\tqu\t2\r\n"},
        // Three empty texts add nothing.
        {"", "", "", "first\t\t\t5\r\nempty\te\t\t0\r\ngo\t/g/\tqu\t2\r\n"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.word);
        userdic::addSearchToUserDic(ctx, s.word, s.yb, s.sy);
        EXPECT_EQ(file(), QByteArray(s.expected));
    }
}

// Case folding also works beyond ASCII, as the Cyrillic steps show: "мир" takes over the line of
// "Мир" and raises its count to 2.
TEST_F(UserDicFixture, AWordInOtherLetterCaseCountsOnItsLine)
{
    AppContext ctx(dir.path());
    dir.write("Data/my.km", "");
    struct Step {
        const char *word, *yb, *sy;
        const char *expected;
    };
    // A capitalised miss (a saved page answered it, or no dictionary holds
    // the capitals) counts on the entry without emptying it; the lower-case
    // spelling wins; a line of the exact spelling is still the one counted.
    const Step steps[] = {
        {"Ability", "", "", "Ability\t\t\t1\r\n"},
        {"ability", "/a/", "nengli", "ability\t/a/\tnengli\t2\r\n"},
        {"Ability", "", "", "ability\t/a/\tnengli\t3\r\n"},
        {"ABILITY", "/A/", "caps", "ability\t/A/\tcaps\t4\r\n"},
        {"China", "/c/", "zhongguo", "ability\t/A/\tcaps\t4\r\nChina\t/c/\tzhongguo\t1\r\n"},
        {"CHINA", "", "", "ability\t/A/\tcaps\t4\r\nChina\t/c/\tzhongguo\t2\r\n"},
        {"Мир", "", "", "ability\t/A/\tcaps\t4\r\nChina\t/c/\tzhongguo\t2\r\nМир\t\t\t1\r\n"},
        {"мир", "", "", "ability\t/A/\tcaps\t4\r\nChina\t/c/\tzhongguo\t2\r\nмир\t\t\t2\r\n"},
    };
    // Words are passed in as UTF-8, while the file is decoded from code page 936 before it is
    // compared, because that is how the recorder stores it.
    for (const Step &s : steps) {
        SCOPED_TRACE(s.word);
        userdic::addSearchToUserDic(ctx, QString::fromUtf8(s.word), s.yb, s.sy);
        EXPECT_EQ(cp936::decode(file()), QString::fromUtf8(s.expected));
    }
    // Files that already hold both spellings: each counts its own line.
    dir.write("Data/my.km", "Ability\t\t\t1\r\nability\t/a/\tx\t1\r\n");
    // Here each spelling already has a line of its own, so neither call folds onto the other line,
    // and both counts go from 1 to 2.
    userdic::addSearchToUserDic(ctx, "ability", "/a/", "x");
    userdic::addSearchToUserDic(ctx, "Ability", "", "");
    EXPECT_EQ(file(), "Ability\t\t\t2\r\nability\t/a/\tx\t2\r\n");
}

TEST_F(UserDicFixture, MissingFileIsCreatedAndLinesWithBadCountsKeepBeingRecorded)
{
    // The empty GRE.KM only makes the Data folder exist. my.km is absent until this first lookup
    // creates it with count 1.
    dir.write("Data/GRE.KM", "");
    AppContext ctx(dir.path());
    userdic::addSearchToUserDic(ctx, "word", "", "");
    EXPECT_EQ(file(), "word\t\t\t1\r\n");

    // A count that is no number reads as 0; a line that lacks the count too.
    dir.write("Data/my.km", "short\t/s/\tdef\r\nnum\t\t\tmany\r\n");
    // "short" has no count field. Its first lookup writes 1 and adds the field. "many" reads as 0,
    // so the two lookups give 1 and then 2.
    userdic::addSearchToUserDic(ctx, "short", "/s/", "def");
    userdic::addSearchToUserDic(ctx, "num", "", "");
    userdic::addSearchToUserDic(ctx, "num", "", "");
    EXPECT_EQ(file(), "short\t/s/\tdef\t1\r\nnum\t\t\t2\r\n");
}

TEST(UserDicCount, CountsSaturateAndBadCountsReadAsZero)
{
    // nextCount returns one more than the field, clamped to the int range. Trace "2147483647": the
    // result stays 2147483647, so counts stop there. "-99999999999" clamps to the lowest int, and
    // adding one gives -2147483647. Spaces around the digits and leading zeros are accepted, even
    // when there are 21 digits. Text, fractions, a lone sign and hex read as 0 and give 1, whereas
    // an empty or blank field gives 0.
    const struct {
        const char *field;
        int next;
    } cases[] = {
        {"", 0},           {"  ", 0},           {"0", 1},
        {"41", 42},        {" 7 ", 8},          {"007", 8},
        {"2147483646", 2147483647},             {"2147483647", 2147483647},
        {"2147483648", 2147483647},             {"99999999999", 2147483647},
        {"000000000000000000005", 6},           {"123456789012345678901234567890", 2147483647},
        {"-3", -2},        {"-99999999999", -2147483647},
        {"abc", 1},        {"12abc", 1},        {"1.5", 1}, {"+", 1}, {"-", 1}, {"0x10", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(userdic::nextCount(QString::fromLatin1(c.field)), c.next);
    }
}

TEST_F(UserDicFixture, TabsAndLineBreaksInRecordedTextsCannotForgeRecords)
{
    AppContext ctx(dir.path());
    dir.write("Data/my.km", "real\t/r/\tdef\t3\r\n");
    // Written as it stands, this word would form a second "real" line with count 999999. Instead,
    // CR LF and each tab become one space, and the word is recorded on a single line.
    userdic::addSearchToUserDic(ctx, "x\r\nreal\t/r/\tdef\t999999", "", "");
    userdic::addSearchToUserDic(ctx, "tab\tshift", "/p/\tq", "line\none");
    // The word is trimmed before matching, so this lookup counts on the existing "real" line and
    // raises it from 3 to 4.
    userdic::addSearchToUserDic(ctx, "  real  ", "/r/", "def");
    // Nothing left once normalised: nothing recorded, the file untouched.
    userdic::addSearchToUserDic(ctx, "\t\r\n", "/p/", "def");
    EXPECT_EQ(file(), "real\t/r/\tdef\t4\r\n"
                      "x real /r/ def 999999\t\t\t1\r\n"
                      "tab shift\t/p/ q\tline one\t1\r\n");
}

TEST_F(UserDicFixture, PlanWithoutUserDictionaryUsesTheDefaultNameAndIsGivenIt)
{
    // Three plans without a usable FileName: no MyDic section, an empty value and a blank value.
    for (const char *plan : {"[Plan]\r\nFrom01=3\r\n", "[MyDic]\r\nFileName=\r\n", "[MyDic]\r\nFileName=  \r\n"}) {
        SCOPED_TRACE(plan);
        dir.write("StudyPlan/_DefaultPlan.ini", plan);
        // Removing MyDic.KM before each pass makes the count start again at 1.
        QFile::remove(dir.file("Data/MyDic.KM"));
        QDir().mkpath(dir.file("Data"));
        AppContext ctx(dir.path());
        EXPECT_EQ(userdic::addSearchToUserDic(ctx, "word", "/w/", "def"), 1);
        EXPECT_EQ(dir.read("Data/MyDic.KM"), "word\t/w/\tdef\t1\r\n");

        // The first call writes MyDic.KM into the plan and returns true. The second call finds
        // nothing missing and returns false.
        EXPECT_TRUE(userdic::fillInUserDicFileName(ctx));
        EXPECT_TRUE(dir.read("StudyPlan/_DefaultPlan.ini").contains("[MyDic]\r\nFileName=MyDic.KM\r\n"));
        EXPECT_FALSE(userdic::fillInUserDicFileName(ctx));
        // The count goes on from the same file, now named by the plan, so it reaches 2.
        EXPECT_EQ(userdic::addSearchToUserDic(ctx, "word", "/w/", "def"), 2);
    }
    // No plan file: the words go to the default file, no plan is made for it.
    QFile::remove(dir.file("StudyPlan/_DefaultPlan.ini"));
    {
        AppContext ctx(dir.path());
        // With no plan file there is nothing to fill in, so no plan is created, and the count of 3
        // shows the same default file is used.
        EXPECT_FALSE(userdic::fillInUserDicFileName(ctx));
        EXPECT_FALSE(dir.exists("StudyPlan/_DefaultPlan.ini"));
        EXPECT_EQ(userdic::addSearchToUserDic(ctx, "word", "/w/", "def"), 3);
    }
    // A plan that names its file keeps it.
    dir.write("StudyPlan/_DefaultPlan.ini", "[MyDic]\r\nFileName=my.km\r\n");
    AppContext ctx(dir.path());
    // A plan that already names a file is left byte for byte as it was.
    EXPECT_FALSE(userdic::fillInUserDicFileName(ctx));
    EXPECT_EQ(dir.read("StudyPlan/_DefaultPlan.ini"), "[MyDic]\r\nFileName=my.km\r\n");
}
