#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace tarvel::pageresources {

// What a shown page may read: the pictures and style sheets it names, and
// the pages its links lead to. Dictionary texts go into result pages as they
// stand, markup included, so a page can name any address: only regular files
// below known folders are read, never more than a cap, and nothing is opened
// in a way that could wait (a FIFO, a device, a socket) or reach the network.

// The largest picture or style sheet a page may read.
inline constexpr qint64 kMaxResourceBytes = 4 * 1024 * 1024;
// The largest page the view reads.
inline constexpr qint64 kMaxPageBytes = 8 * 1024 * 1024;

// Whether path lies inside root (or is root), comparing cleaned absolute
// paths: "." and ".." are resolved first, so ".." never climbs out.
bool isBelow(const QString &path, const QString &root);

// The local file that reference, as named by a page at base, stands for when
// it lies below one of roots: relative references are resolved against base.
// Anything that is not a plain local file address (another scheme, a host,
// a query) gives an empty string, as does a file outside every root.
QString allowedResource(const QUrl &base, const QUrl &reference, const QStringList &roots);

// The folders a page at pageFile may read below: the working folder and the
// page's own folder.
QStringList rootsFor(const QString &workingFolder, const QString &pageFile);

// Reads path when, with links followed, it is a regular file below one of
// roots and at most cap bytes long; nothing otherwise. Never blocks: the
// file is opened without waiting and checked again once open.
std::optional<QByteArray> readResource(const QString &path, const QStringList &roots, qint64 cap);

} // namespace tarvel::pageresources
