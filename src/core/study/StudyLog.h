#pragma once

#include "core/base/FileStamp.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace tarvel {

class WordTable;

namespace study {

// One event of a book's study log.
struct StudyEvent {
    enum class Kind {
        // A learner's mark of a word: row (where the word stood: a hint, as
        // the book may be edited elsewhere), word (the headword, trimmed),
        // level (the level after the mark).
        Mark,
        // The book was written: book is its stamp as written. Marks before
        // it are in the book.
        Saved,
        // A kind this version does not know: name and fields as read.
        Other,
    };
    Kind kind = Kind::Mark;
    QDateTime time; // UTC, to the millisecond
    int row = 0;
    QString word;
    int level = 0;
    FileStamp book;
    QString otherKind;
    QStringList otherFields;

    static StudyEvent mark(const QDateTime &time, int row, const QString &word, int level);
    static StudyEvent saved(const QDateTime &time, const FileStamp &book);
};

// A word book's study log: a UTF-8 text file of its own beside the book, one
// event a line, only ever appended to. A line is
//
//     1 <TAB> kind <TAB> time <TAB> fields of the kind... <TAB> crc
//
// "1" is the line format; kind a name ("mark", "saved"); time UTC ISO 8601
// with milliseconds, exactly so ("2026-12-13T19:46:42.123Z"); the fields' tabs, line
// breaks and backslashes are escaped as \t, \n, \r and \\; crc is the CRC-32
// of the line's bytes before its last tab, in eight hex digits. Kinds and
// fields are added by new kinds, never by changing old ones: readers skip
// kinds they do not know (keeping them as Other) and fields past the ones
// they know.
//
//     mark:  row, word, level after the mark
//     saved: size, modification time (ns), inode of the book as written
//
// Each line is written with one append, flushed to the disk before append()
// returns: a mark survives a kill or a power loss the moment it is made. A
// line cut short by a crash, or with a wrong checksum, is skipped on reading
// (a last line that lacks only its line end is whole by its checksum and is
// read).
class StudyLog {
public:
    explicit StudyLog(QString path) : m_path(std::move(path)) {}

    // The log of the book file at bookPath.
    static QString pathFor(const QString &bookPath);

    const QString &path() const { return m_path; }

    // Appends the event as one line and syncs it to the disk. A line left
    // without its end by a crash is ended first, so that it stays one bad
    // line. Throws TarvelError "Unable to write to %1".
    void append(const StudyEvent &event) const;

    struct Contents {
        std::vector<StudyEvent> events;
        // Lines that were cut short or damaged.
        int skipped = 0;
    };
    // The events in file order; a missing file has none. Throws TarvelError
    // "Unable to read %1" when the file is there but cannot be read.
    Contents read() const;

    // The line of an event, with its line end.
    static QByteArray line(const StudyEvent &event);
    // The event of a line (without its line end); false when the line is
    // damaged or of another format.
    static bool parse(const QByteArray &line, StudyEvent &event);

private:
    QString m_path;
};

// Applies the marks made since the book was last saved (after the last
// "saved" event) to the level column of the table: each to the row of its
// hint while that row still holds the word (trimmed), else to the first row
// whose word, trimmed, is the word exactly; a mark whose word the book no
// longer holds is dropped. Later marks of a word win. Returns the number of
// marks applied; the table is modified when a level changed.
int applyMarks(const std::vector<StudyEvent> &events, WordTable &table);

} // namespace study
} // namespace tarvel
