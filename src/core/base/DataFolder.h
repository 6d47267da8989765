#pragma once

#include <QString>
#include <QStringList>

namespace tarvel {

// Where a run of the program works. The program keeps everything in its
// current folder; a folder holding Setup.ini is a working folder and is used
// as it is (a portable copy, `make run`). Started anywhere else, or with
// --user-data (the desktop menu's launcher), the program works in the user's
// data folder, which the installed default installation fills on first start
// and whose files are never replaced afterwards.
namespace datafolder {

// The option that sends a run to the user's data folder.
inline constexpr char kUserDataOption[] = "--user-data";

// $XDG_DATA_HOME/tarvel, or $HOME/.local/share/tarvel when XDG_DATA_HOME is
// unset, empty or relative (as the base directory rules say). Empty when
// neither gives an absolute folder.
QString userDataFolder(const QString &xdgDataHome, const QString &home);

// The default installation installed beside the program:
// <appDir>/../share/tarvel, when it holds Setup.ini; else empty.
QString installedDefaults(const QString &appDir);

// Whether folder holds Setup.ini.
bool isWorkingFolder(const QString &folder);

struct Choice {
    QString folder;   // where the program works
    QString defaults; // the default installation to fill it from; empty: none
};

// The working folder for a run started in cwd. The installed default
// installation itself is never a working folder: it is shared and read-only.
Choice choose(const QString &cwd, bool forceUserData, const QString &userFolder, const QString &defaults);

// Copies into folder every file and folder of defaults that folder lacks;
// nothing there is replaced. Each file is written atomically, so a copy cut
// short never leaves a truncated file to be kept for ever. Returns the
// relative paths of the files copied. Throws TarvelError when the folder
// cannot be made or a file cannot be written.
QStringList prepare(const QString &defaults, const QString &folder);

} // namespace datafolder
} // namespace tarvel
