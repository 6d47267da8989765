#pragma once

#include "core/study/StudyKeys.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace tarvel {

class AppContext;
class IniFile;
class WordTable;

namespace study {

// Where the plan stands in a book: its start row and group size.
struct BookPlace {
    int from01 = keys::kFrom01.def;
    int end01 = keys::kEnd01.def;
    bool operator==(const BookPlace &) const = default;
};

// The plan file's section of a book file. Any file name gives a valid,
// distinct section name (names of sections match without regard to case and
// cannot hold every character a file name can).
QString placeSection(const QString &bookFile);
// The place remembered for the book; none when it was never left.
std::optional<BookPlace> readBookPlace(const IniFile &plan, const QString &bookFile);
void writeBookPlace(IniFile &plan, const QString &bookFile, const BookPlace &place);
// Where a book is taken up: where it was left, else at row 1 with the plan's
// default group size.
BookPlace placeToResume(const IniFile &plan, const QString &bookFile);

// The current word book as the learner studies it: loading it takes in the
// marks its study log holds beyond the book's last save, every mark goes to
// the log the moment it is made, and every save is noted in the log. The
// book's level column is still what other tools read: the log only carries
// marks until the ordinary saves have written them.
class BookSession {
public:
    // The time events are logged with (UTC).
    using Clock = std::function<QDateTime()>;

    BookSession(AppContext &ctx, WordTable &table, Clock clock);

    // Loads the plan's book (wordbook::loadDefaultDic) and applies the marks
    // of its log made since its last save; the table is then modified, so
    // the next save writes them into the book. Returns the marks applied.
    // Throws TarvelError as the load does; a log that cannot be read costs
    // its marks, not the load.
    int load();
    // A mark of the word in the row: its level after the mark goes to the
    // book's log at once. Throws TarvelError when the log cannot be written
    // (the table keeps the level). A table that belongs to no file logs
    // nothing.
    void mark(int row, const QString &word, int level);
    // Saves the book (wordbook::saveDic) and, when it wrote, notes the save
    // in the log. Throws TarvelError as the save does.
    bool save();
    // A book file written by other means (a new book made from a list): the
    // marks its log may hold from an older file of that name are closed off.
    void noteWritten(const QString &bookPath);

    // The log of the table's current book; empty when it belongs to no file.
    QString logPath() const;

private:
    AppContext &m_ctx;
    WordTable &m_table;
    Clock m_clock;
};

} // namespace study
} // namespace tarvel
