#pragma once

#include <QString>
#include <QStringList>

namespace tarvel {

// A text file read and written whole as a list of lines.
//
// Files are code page 936 unless they start with a UTF-8 byte-order mark, in
// which case they are read as UTF-8 and written back the same way. CR LF and
// LF both end a line on reading; CR LF is written. Whether the last line had a
// line end is kept, so an untouched file is written back byte for byte (apart
// from LF becoming CR LF).
struct TextFile {
    enum class Encoding { Cp936, Utf8Bom };

    QStringList lines;
    Encoding encoding = Encoding::Cp936;
    bool finalNewline = true;

    // Throws TarvelError "Unable to read %s" when the file cannot be opened.
    static TextFile read(const QString &path);
    // Parses bytes as read from a file.
    static TextFile fromBytes(const QByteArray &bytes);

    QByteArray toBytes() const;
    // Replaces the file atomically; throws TarvelError "Unable to write to %s".
    void write(const QString &path) const;
};

// Reads a whole file; throws TarvelError "Unable to read %s".
QByteArray readFileBytes(const QString &path);

// Replaces path with bytes through a temporary file and a rename, so a failed
// write never leaves a truncated file. Throws TarvelError "Unable to write to %s".
void writeFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace tarvel
