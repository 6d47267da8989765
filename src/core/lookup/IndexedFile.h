#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "core/base/FileStamp.h"

#include <cstdint>

namespace tarvel::lookup {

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
