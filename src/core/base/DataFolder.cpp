/*
 * Decides which folder a run works in and fills a new user data folder from the installed
 * defaults. choose() compares canonical paths, so the defaults folder is never picked as the
 * working folder even when it is reached by another path. prepare() then creates the target
 * folder, recreates the defaults' folder tree and copies only the files the target does not
 * already have, with Setup.ini last. Any folder that cannot be created throws TarvelError 702 with
 * its native path.
 */
#include "core/base/DataFolder.h"

#include "core/base/TarvelError.h"
#include "core/base/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace tarvel::datafolder {
namespace {

const QString kSetupIni = QStringLiteral("Setup.ini");

// canonicalFilePath() is empty for a path that does not exist, so the comparison falls back to a
// cleaned absolute path; a missing cwd still compares by its spelled-out location.
QString canonical(const QString &folder)
{
    const QString c = QFileInfo(folder).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : c;
}

void makeFolder(const QString &path)
{
    if (!QDir().mkpath(path))
        throw TarvelError("702", {QDir::toNativeSeparators(path)});
}

} // namespace

// The first absolute candidate wins: xdgDataHome "data" (relative) with home "/home/u" gives
// "/home/u/.local/share/tarvel".
QString userDataFolder(const QString &xdgDataHome, const QString &home)
{
    if (!xdgDataHome.isEmpty() && QDir::isAbsolutePath(xdgDataHome))
        return QDir::cleanPath(xdgDataHome + QStringLiteral("/tarvel"));
    if (!home.isEmpty() && QDir::isAbsolutePath(home))
        return QDir::cleanPath(home + QStringLiteral("/.local/share/tarvel"));
    return {};
}

QString installedDefaults(const QString &appDir)
{
    const QString dir = QDir::cleanPath(appDir + QStringLiteral("/../share/tarvel"));
    return isWorkingFolder(dir) ? dir : QString();
}

bool isWorkingFolder(const QString &folder)
{
    return QFileInfo(QDir(folder).filePath(kSetupIni)).isFile();
}

Choice choose(const QString &cwd, bool forceUserData, const QString &userFolder, const QString &defaults)
{
    // Example: a run started inside the installed defaults, which hold Setup.ini, gets
    // sharedDefaults true and is sent to userFolder with those defaults to fill it. Nothing here
    // checks that userFolder is non-empty.
    const bool sharedDefaults = !defaults.isEmpty() && canonical(cwd) == canonical(defaults);
    if (!forceUserData && !sharedDefaults && isWorkingFolder(cwd))
        return {cwd, QString()};
    return {userFolder, defaults};
}

QStringList prepare(const QString &defaults, const QString &folder)
{
    makeFolder(folder);
    QStringList copied;
    if (defaults.isEmpty())
        return copied;
    const QDir source(defaults);
    const QDir target(folder);
    // Hidden entries are included so dot files are copied too. Folders are created as soon as they
    // are met, even empty ones. Entries that QFileInfo sees as neither a folder nor a file are
    // skipped.
    QDirIterator it(defaults, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        const QString relative = source.relativeFilePath(entry.filePath());
        const QString to = target.filePath(relative);
        if (entry.isDir()) {
            makeFolder(to);
        } else if (entry.isFile()) {
            files.append(relative);
        }
    }
    // Setup.ini last: a copy cut short leaves no working folder that looks
    // finished, and the next start fills in the rest.
    std::stable_partition(files.begin(), files.end(), [](const QString &f) { return f != kSetupIni; });
    // The partition keeps the other files in their order. It moves only the top-level Setup.ini,
    // because a nested one has a relative path such as "sub/Setup.ini".
    for (const QString &relative : files) {
        const QString to = target.filePath(relative);
        // A link or anything else already there is the user's.
        if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
            continue;
        makeFolder(QFileInfo(to).absolutePath());
        // The whole source file is read into memory and then written atomically.
        writeFileAtomically(to, readFileBytes(source.filePath(relative)));
        // Only files actually written are reported; skipped ones are not.
        copied.append(relative);
    }
    return copied;
}

} // namespace tarvel::datafolder
