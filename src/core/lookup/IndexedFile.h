#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

namespace tarvel::lookup {

// What identifies one version of a file on disk: an index built from it stays
// valid while none of these change.
struct FileStamp {
    std::int64_t size = -1;
    std::int64_t mtimeNs = 0;
    std::uint64_t inode = 0;
    std::uint64_t device = 0;

    bool operator==(const FileStamp &) const = default;

    // Stamp of an open file.
    static FileStamp of(const QFile &file);
};

// Opens a file for reading; throws TarvelError "Unable to read %s".
void openForReading(QFile &file, const QString &path);

// Reads the text line that starts at offset, without its line end (LF, or
// CR LF). The whole rest of the file when no LF follows.
QByteArray readLineAt(QFile &file, std::int64_t offset);

// Decodes one line's bytes the way TextFile decodes the file it belongs to.
QString decodeLine(const QByteArray &bytes, bool utf8);

// Feeds every line of a file to onLine(bytes, length, offset), reading it in
// blocks so that memory stays small whatever the file's size. Lines are split
// as TextFile splits them: at LF, a CR before the LF dropped, a last line
// without LF included, a leading UTF-8 byte-order mark skipped (reported
// through utf8).
template <typename OnLine>
void forEachLine(QFile &file, bool &utf8, OnLine onLine);

} // namespace tarvel::lookup

#include "core/lookup/IndexedFile.inl"
