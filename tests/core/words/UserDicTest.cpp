#include "core/app/AppContext.h"
#include "core/app/TarvelError.h"
#include "core/words/UserDic.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

struct UserDicFixture : ::testing::Test {
    test::TempDir dir;
    void SetUp() override
    {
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
    struct Step {
        const char *word, *yb, *sy;
        const char *expected;
    };
    const Step steps[] = {
        {"go", "/g/", "qu", "first\t/f/\tx\t4\r\nempty\t\t\t\r\ngo\t/g/\tqu\t1\r\n"},
        {"go", "/g/", "qu", "first\t/f/\tx\t4\r\nempty\t\t\t\r\ngo\t/g/\tqu\t2\r\n"},
        // Looked up again after its dictionary was unticked: texts emptied, count kept.
        {"first", "", "", "first\t\t\t5\r\nempty\t\t\t\r\ngo\t/g/\tqu\t2\r\n"},
        // An empty count becomes 0.
        {"empty", "e", "", "first\t\t\t5\r\nempty\te\t\t0\r\ngo\t/g/\tqu\t2\r\n"},
        // Case counts: another line.
        {"Go", "", "", "first\t\t\t5\r\nempty\te\t\t0\r\ngo\t/g/\tqu\t2\r\nGo\t\t\t1\r\n"},
        // Three empty texts add nothing.
        {"", "", "", "first\t\t\t5\r\nempty\te\t\t0\r\ngo\t/g/\tqu\t2\r\nGo\t\t\t1\r\n"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.word);
        userdic::addSearchToUserDic(ctx, s.word, s.yb, s.sy);
        EXPECT_EQ(file(), QByteArray(s.expected));
    }
}

TEST_F(UserDicFixture, MissingFileIsCreatedBadLinesFailAndLeaveTheFile)
{
    dir.write("Data/GRE.KM", "");
    AppContext ctx(dir.path());
    userdic::addSearchToUserDic(ctx, "word", "", "");
    EXPECT_EQ(file(), "word\t\t\t1\r\n");

    const QByteArray bad = "short\t/s/\tdef\r\nnum\t\t\tmany\r\n";
    dir.write("Data/my.km", bad);
    EXPECT_THROW(userdic::addSearchToUserDic(ctx, "short", "", ""), TarvelError);
    EXPECT_THROW(userdic::addSearchToUserDic(ctx, "num", "", ""), TarvelError);
    EXPECT_EQ(file(), bad);
}

TEST_F(UserDicFixture, PlanWithoutUserDictionaryRecordsNothing)
{
    dir.write("StudyPlan/_DefaultPlan.ini", "[Plan]\r\n");
    AppContext ctx(dir.path());
    EXPECT_NO_THROW(userdic::addSearchToUserDic(ctx, "word", "", ""));
    EXPECT_TRUE(userdic::userDicPath(ctx).isEmpty());
}
