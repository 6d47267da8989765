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

    // The pieces the line list is made of, for callers that keep lines their
    // own way. decode: the whole text of a file's bytes and its encoding.
    static QString decode(const QByteArray &bytes, Encoding &encoding);
    // Calls onLine(start, length) for each line of text (line ends not
    // included); returns whether the last line had a line end.
    template <typename OnLine>
    static bool splitLines(const QString &text, OnLine onLine);
    // Appends one line in the encoding, without its line end.
    static void appendLine(QByteArray &out, QStringView line, Encoding encoding);
    // What a file starts with before its first line.
    static QByteArray preamble(Encoding encoding);
    // Parses bytes as read from a file.
    static TextFile fromBytes(const QByteArray &bytes);

    QByteArray toBytes() const;
    // Replaces the file atomically; throws TarvelError "Unable to write to %s".
    void write(const QString &path) const;
};

template <typename OnLine>
bool TextFile::splitLines(const QString &text, OnLine onLine)
{
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) {
            onLine(start, n - start);
            return false;
        }
        const qsizetype lineEnd = (end > start && text.at(end - 1) == QLatin1Char('\r')) ? end - 1 : end;
        onLine(start, lineEnd - start);
        start = end + 1;
    }
    return !text.isEmpty();
}

// Reads a whole file; throws TarvelError "Unable to read %s".
QByteArray readFileBytes(const QString &path);

// Replaces path with bytes through a temporary file and a rename, so a failed
// write never leaves a truncated file. Throws TarvelError "Unable to write to %s".
void writeFileAtomically(const QString &path, const QByteArray &bytes);

// Puts the folder's entries on disk: a rename or a new file's name survives a
// power cut only once its folder is synced. A folder that cannot be synced
// (some file systems refuse) changes nothing.
void syncFolder(const QString &folder);

} // namespace tarvel
