/*
 * Tests how the program picks its data folder. It checks the per-user folder derived from
 * XDG_DATA_HOME or the home folder, and when the working folder is kept instead. It also checks
 * how prepare fills the user folder from the installed defaults: everything on the first start,
 * and only missing files later.
 */
#include "core/base/DataFolder.h"
#include "core/base/TarvelError.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tarvel;
namespace df = tarvel::datafolder;

TEST(DataFolder, UserFolderFollowsTheBaseDirectoryRules)
{
    // The first argument is XDG_DATA_HOME and the second the home folder; an empty or relative
    // home with no usable XDG_DATA_HOME gives no folder at all.
    EXPECT_EQ(df::userDataFolder("/x/data", "/home/u"), "/x/data/tarvel");
    EXPECT_EQ(df::userDataFolder("", "/home/u"), "/home/u/.local/share/tarvel");
    // A relative XDG_DATA_HOME is invalid and ignored.
    EXPECT_EQ(df::userDataFolder("rel/data", "/home/u"), "/home/u/.local/share/tarvel");
    EXPECT_EQ(df::userDataFolder("", ""), "");
    EXPECT_EQ(df::userDataFolder("", "relative"), "");
}

TEST(DataFolder, WorkingFolderIsKeptUnlessTheLauncherAsksOrItIsTheSharedInstallation)
{
    test::TempDir dir;
    dir.write("work/Setup.ini", "[Dic]\r\n");
    dir.write("share/tarvel/Setup.ini", "[Dic]\r\n");
    dir.write("home/notes.txt", "x");
    const QString user = dir.file("data/tarvel");
    // The defaults are share/tarvel under the bin folder's parent; they are found for bin, but not
    // for work/bin, where no such folder exists.
    const QString defaults = df::installedDefaults(dir.file("bin"));
    EXPECT_EQ(defaults, dir.file("share/tarvel"));
    EXPECT_EQ(df::installedDefaults(dir.file("work/bin")), "");

    // work holds a Setup.ini and stays unless forced. home has none, and the installed defaults
    // are not used in place, so both switch to the user folder, which then comes with the defaults
    // to copy.
    const struct {
        const char *cwd;
        bool force;
        bool expectUser;
    } cases[] = {
        {"work", false, false},
        {"work", true, true},
        {"home", false, true},
        {"share/tarvel", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cwd);
        const df::Choice choice = df::choose(dir.file(c.cwd), c.force, user, defaults);
        EXPECT_EQ(choice.folder, c.expectUser ? user : dir.file(c.cwd));
        EXPECT_EQ(choice.defaults, c.expectUser ? defaults : QString());
    }
}

TEST(DataFolder, FirstStartCopiesEverythingLaterStartsOnlyWhatIsMissing)
{
    test::TempDir dir;
    dir.write("defaults/Setup.ini", "[Dic]\r\nDicPath=Data\r\n");
    dir.write("defaults/Data/GRE.KM", "go\t/g/\tqu\t\r\n");
    dir.write("defaults/Lang/CHS.ini", "lang");
    QDir().mkpath(dir.file("defaults/Search/Images"));
    const QString user = dir.file("home/.local/share/tarvel");

    // prepare returns the copied files relative to the folder; empty folders such as Search/Images
    // are made too but are not listed.
    QStringList copied = df::prepare(dir.file("defaults"), user);
    copied.sort();
    EXPECT_EQ(copied, QStringList({"Data/GRE.KM", "Lang/CHS.ini", "Setup.ini"}));
    EXPECT_EQ(dir.read("home/.local/share/tarvel/Data/GRE.KM"), "go\t/g/\tqu\t\r\n");
    EXPECT_TRUE(QDir(dir.file("home/.local/share/tarvel/Search/Images")).exists());

    // The user's changes and files survive; a file added to a newer default
    // installation, or one the user deleted, comes in.
    dir.write("home/.local/share/tarvel/Setup.ini", "mine");
    dir.write("home/.local/share/tarvel/Data/MyBook.KM", "own");
    QFile::remove(dir.file("home/.local/share/tarvel/Lang/CHS.ini"));
    dir.write("defaults/Lang/ENU.ini", "new");
    // CHS.ini comes back because the user deleted it and ENU.ini because it is new; the edited
    // Setup.ini and the user's own book stay.
    copied = df::prepare(dir.file("defaults"), user);
    copied.sort();
    EXPECT_EQ(copied, QStringList({"Lang/CHS.ini", "Lang/ENU.ini"}));
    EXPECT_EQ(dir.read("home/.local/share/tarvel/Setup.ini"), "mine");
    EXPECT_EQ(dir.read("home/.local/share/tarvel/Data/MyBook.KM"), "own");
}

TEST(DataFolder, FolderThatCannotBeMadeIsAnError)
{
    test::TempDir dir;
    dir.write("defaults/Setup.ini", "x");
    dir.write("blocked", "a file where the folder should be");
    // A plain file named blocked makes the folder impossible to create, so prepare throws.
    EXPECT_THROW(df::prepare(dir.file("defaults"), dir.file("blocked/tarvel")), TarvelError);
    // No default installation: the folder is still made, empty.
    EXPECT_TRUE(df::prepare(QString(), dir.file("bare")).isEmpty());
    EXPECT_TRUE(QDir(dir.file("bare")).exists());
}
