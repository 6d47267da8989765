#pragma once

#include <QString>

#include <cstdint>

class QFile;

namespace tarvel {

// What identifies one version of a file on disk: whatever was read from it
// stays valid while none of these change. Every rewrite of ours replaces the
// file (a new inode), and the modification time has nanoseconds, so two
// writes within one millisecond are still told apart.
struct FileStamp {
    std::int64_t size = -1;
    std::int64_t mtimeNs = 0;
    std::uint64_t inode = 0;
    std::uint64_t device = 0;

    bool operator==(const FileStamp &) const = default;
    bool exists() const { return size >= 0; }

    // Stamp of an open file.
    static FileStamp of(const QFile &file);
    // Stamp of the regular file at path; size -1 when there is none.
    static FileStamp of(const QString &path);
};

} // namespace tarvel
