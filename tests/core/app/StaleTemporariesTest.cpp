/*
 * Tests the removal of leftover temporary files. In these cases, a name is removed when it is an
 * existing file's exact name, a dot and six letters mixing upper and lower case in a way no plain,
 * capitalised or all-capital word does. Folders and links survive whatever their name. The last
 * test checks that an AppContext cleans the app folder and the book, result and detail folders
 * named in Setup.ini, and that other folders keep their temporaries.
 */
#include "core/app/AppContext.h"
#include "core/app/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// The names in a folder, sorted, one string for readable failures.
std::string filesIn(const QString &folder)
{
    // Hidden and System bring in the dot files and the link, so the final comparison also catches
    // anything that appears or disappears unexpectedly.
    return QDir(folder)
        .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)
        .join(QLatin1Char(' '))
        .toStdString();
}

// Takes the list by value, so sorting leaves the caller's list in its given order; lists compared
// this way match regardless of order.
std::string sorted(QStringList names)
{
    names.sort();
    return names.join(QLatin1Char(' ')).toStdString();
}

} // namespace

TEST(StaleTemporaries, RemovesOnlyTemporariesOfExistingFiles)
{
    test::TempDir dir;
    // These are the real files that temporaries belong to, including a hidden one and one without
    // an extension.
    for (const char *name : {"GRE.KM", "CET4.KM", ".hidden", "notes"})
        dir.write(QString::fromLatin1(name), "data");
    const QStringList stale = {
        QStringLiteral("GRE.KM.AowMbz"), QStringLiteral("GRE.KM.QWErty"), QStringLiteral("CET4.KM.xYzabc"),
        QStringLiteral(".hidden.AbCdEf"), QStringLiteral("notes.abcdeF"),
    };
    const QStringList kept = {
        QStringLiteral("GRE.KM.backup"),  // reads like a word
        QStringLiteral("GRE.KM.Backup"),
        QStringLiteral("GRE.KM.BACKUP"),
        QStringLiteral("GRE.KM.Aowmbz"),  // a random name that reads like a word stays too
        QStringLiteral("GRE.KM.AowMb"),   // five letters
        QStringLiteral("GRE.KM.AowMbzz"), // seven
        QStringLiteral("GRE.KM.Aow3Bz"),  // a digit
        QStringLiteral("GRE.KM.Aow_Bz"),
        QStringLiteral("GRE.KMAowMbz"),   // no dot
        QStringLiteral("gre.km.AowMbz"),  // no file of that name
        QStringLiteral("TOEFL.KM.AowMbz"),
        QStringLiteral(".AowMbz"),
    };
    // Every stale and kept name gets the same content, so only its name decides whether it goes.
    for (const QString &name : stale + kept)
        dir.write(name, "partial");
    // A folder and a symbolic link named after existing files; both must survive.
    QDir(dir.path()).mkdir(QStringLiteral("CET4.KM.Folder"));
    QFile::link(dir.file(QStringLiteral("GRE.KM")), dir.file(QStringLiteral("GRE.KM.LinkTo")));

    // The result holds full paths of what was deleted, which is why the expected list is built
    // with dir.file.
    const QStringList removed = removeStaleTemporaries(dir.path());

    QStringList expectedRemoved;
    for (const QString &name : stale)
        expectedRemoved << dir.file(name);
    EXPECT_EQ(sorted(removed), sorted(expectedRemoved));
    EXPECT_EQ(filesIn(dir.path()), sorted(kept + QStringList{QStringLiteral("GRE.KM"), QStringLiteral("CET4.KM"),
                                                             QStringLiteral(".hidden"), QStringLiteral("notes"),
                                                             QStringLiteral("CET4.KM.Folder"),
                                                             QStringLiteral("GRE.KM.LinkTo")}));
    // The link still points at GRE.KM, whose content is unchanged, so nothing was deleted through
    // the link either.
    EXPECT_EQ(dir.read(QStringLiteral("GRE.KM")), QByteArray("data"));
}

TEST(StaleTemporaries, MissingFolderIsNoError)
{
    test::TempDir dir;
    // A folder that does not exist gives an empty list rather than an exception.
    EXPECT_TRUE(removeStaleTemporaries(dir.file(QStringLiteral("missing"))).isEmpty());
}

TEST(StaleTemporaries, StartUpCleansTheFoldersTheProgramWritesTo)
{
    test::TempDir dir;
    const QStringList files = {
        QStringLiteral("Setup.ini"),       QStringLiteral("StudyPlan/_DefaultPlan.ini"),
        QStringLiteral("books/GRE.KM"),    QStringLiteral("results/~$tmpSearchResult.htm"),
        QStringLiteral("Details/borel_word.km"),
    };
    for (const QString &f : files) {
        dir.write(f, "data");
        // Each folder gets one temporary with the same suffix, beside a real file, so five should
        // be removed.
        dir.write(f + QStringLiteral(".XyZabc"), "partial");
    }
    // Stored folder names in another letter case than on disk, as on Windows.
    dir.write(QStringLiteral("Setup.ini"),
              "[Dic]\r\nDicPath=Books\r\n[Search]\r\nPath=Results\r\n[Detail_Dic]\r\npath=\\Details\\\r\n");
    // A folder the program does not write to is left alone.
    dir.write(QStringLiteral("Lang/CHS.ini"), "data");
    dir.write(QStringLiteral("Lang/CHS.ini.XyZabc"), "partial");

    const AppContext ctx(dir.path());
    // The count equals files.size() because exactly one temporary per cleaned folder goes;
    // removing the Lang one as well would make it six.
    EXPECT_EQ(ctx.removeStaleTemporaries().size(), files.size());
    for (const QString &f : files) {
        EXPECT_TRUE(dir.exists(f)) << f.toStdString();
        EXPECT_FALSE(dir.exists(f + QStringLiteral(".XyZabc"))) << f.toStdString();
    }
    EXPECT_TRUE(dir.exists(QStringLiteral("Lang/CHS.ini.XyZabc")));
}
