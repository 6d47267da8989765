#include "core/base/FileTransaction.h"
#include "core/base/TarvelError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>

using namespace tarvel;
using test::filesBelow;

TEST(FileTransaction, CommitReplacesEveryFileThenRunsTheLastStep)
{
    test::TempDir dir;
    dir.write("Data/a.KM", "old a");
    dir.write("Setup.ini", "old setup");
    {
        FileTransaction t(dir.path());
        t.add(dir.file("Data/a.KM"), "new a");
        t.add(dir.file("Details/b.km"), "new b"); // a folder that is not there yet
        EXPECT_EQ(dir.read("Data/a.KM"), "old a");
        int finished = 0;
        t.commit([&] {
            EXPECT_EQ(dir.read("Details/b.km"), "new b");
            ++finished;
        });
        EXPECT_EQ(finished, 1);
    }
    EXPECT_EQ(filesBelow(dir.path()), (std::map<QString, QByteArray>{
                                          {"Data/a.KM", "new a"}, {"Details/b.km", "new b"}, {"Setup.ini", "old setup"}}));
    EXPECT_EQ(FileTransaction::recover(dir.path(), {}), FileTransaction::Recovery::Nothing);
}

TEST(FileTransaction, WithoutCommitNothingChanges)
{
    test::TempDir dir;
    dir.write("Data/a.KM", "old a");
    {
        FileTransaction t(dir.path());
        t.add(dir.file("Data/a.KM"), "new a");
    }
    EXPECT_EQ(filesBelow(dir.path()), (std::map<QString, QByteArray>{{"Data/a.KM", "old a"}}));
}

TEST(FileTransaction, StartUpRemovesOnlyWhatTheProgramProvablyMade)
{
    // Files named like temporary files of a save, and a folder of the
    // staging folder's name the program did not make, are the user's.
    test::TempDir dir;
    const char *userFiles[] = {"Setup.ini",          "Setup.ini.BackUp", "Data/GRE.KM", "Data/GRE.KM.myCopy",
                               "Data/GRE.KM.OLDone", "Data/GRE.KM.AowMbz", ".tarvel-staging/journal",
                               ".tarvel-staging/0.new"};
    for (const char *f : userFiles)
        dir.write(f, "the user's");
    const auto before = filesBelow(dir.path());
    EXPECT_EQ(FileTransaction::recover(dir.path(), [] { FAIL() << "finished a change the program never began"; }),
              FileTransaction::Recovery::Nothing);
    EXPECT_THROW(FileTransaction t(dir.path()), TarvelError);
    EXPECT_EQ(filesBelow(dir.path()), before);

    // The program's own staging folder of a change a kill cut short before
    // it committed goes; the user's files stay.
    QDir(dir.file(".tarvel-staging")).removeRecursively();
    const QString staging = FileTransaction::stagingFolder(dir.path());
    {
        FileTransaction t(dir.path());
        t.add(dir.file("Data/GRE.KM"), "new");
        // What a kill would leave: the staging folder as it is now.
        QDir().mkpath(dir.file("left"));
        for (const QString &name : QDir(staging).entryList(QDir::Files | QDir::Hidden))
            QFile::copy(staging + "/" + name, dir.file("left/" + name));
    }
    ASSERT_TRUE(QDir().rename(dir.file("left"), staging));
    EXPECT_EQ(FileTransaction::recover(dir.path(), [] { FAIL() << "finished a change that never committed"; }),
              FileTransaction::Recovery::RolledBack);
    auto expected = before;
    expected.erase(".tarvel-staging/journal");
    expected.erase(".tarvel-staging/0.new");
    EXPECT_EQ(filesBelow(dir.path()), expected);
}
