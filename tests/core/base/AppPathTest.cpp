#include "core/base/AppPath.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tarvel;

TEST(AppPath, BackslashPathsWithOtherLetterCaseFindTheFile)
{
    test::TempDir dir;
    dir.write(QStringLiteral("data/gre.km"), "x");
    const QString stored = dir.path() + QStringLiteral("\\Data\\GRE.KM");
    EXPECT_EQ(paths::toLocalPath(stored), dir.file(QStringLiteral("data/gre.km")));
    // A file that does not exist yet keeps its given name below the matched folder.
    EXPECT_EQ(paths::toLocalPath(dir.path() + QStringLiteral("\\DATA\\New.KM")),
              dir.file(QStringLiteral("data/New.KM")));
}

TEST(AppPath, JoinUsesBackslashLikeTheStoredFormats)
{
    EXPECT_EQ(paths::join(QStringLiteral("/app"), QStringLiteral("Data"), QStringLiteral("GRE.KM")),
              QStringLiteral("/app\\Data\\GRE.KM"));
    // An empty file name leaves the path ending in the separator.
    EXPECT_TRUE(paths::toLocalPath(paths::join(QStringLiteral("/nonexistent"), QStringLiteral("Data"),
                                               QString()))
                    .endsWith(QLatin1Char('/')));
}
