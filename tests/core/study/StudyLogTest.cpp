/*
 * Tests the append-only study log and the features built on it. StudyLog writes one UTF-8 line per
 * StudyEvent, covering marks, saves with a file stamp, and kinds it does not know, kept as Other.
 * read() returns the events and counts the damaged lines it skips. applyMarks replays the marks
 * made after the last save into a WordTable. BookSession ties a book file to its log, so a mark is
 * logged at once and applied at the next load. readBookPlace, writeBookPlace and placeToResume
 * keep one place per book in an ini file.
 */
#include "core/base/AppContext.h"
#include "core/base/IniFile.h"
#include "core/base/TarvelError.h"
#include "core/study/BookSession.h"
#include "core/study/StudyLog.h"
#include "core/words/WordTable.h"
#include "support/TempDir.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace tarvel;
using namespace tarvel::study;

namespace {

QDateTime at(int second)
{
    // The 123 milliseconds let the tests check that times keep millisecond precision.
    return QDateTime(QDate(2026, 12, 13), QTime(19, 0, second, 123), Qt::UTC);
}

WordTable tableOf(const test::TempDir &dir, const QByteArray &book)
{
    dir.write(QStringLiteral("book.km"), book);
    WordTable table;
    qint16 type = WordTable::kTabText;
    table.readBook(dir.file(QStringLiteral("book.km")), type);
    return table;
}

} // namespace

TEST(StudyLog, EventsComeBackAsAppended)
{
    test::TempDir dir;
    const StudyLog log(dir.file(QStringLiteral("b.studylog")));
    // Tabs, line breaks and backslashes in a word stay inside its field.
    const QString odd = QStringLiteral(u"a\tb\\n\r\nc 词");
    FileStamp stamp;
    stamp.size = 12;
    // A nanosecond mtime, far beyond 32 bits, must survive exactly.
    stamp.mtimeNs = 1765652400123456789;
    stamp.inode = 42;
    log.append(StudyEvent::mark(at(1), 7, QStringLiteral("abate"), 3));
    log.append(StudyEvent::mark(at(2), 8, odd, 9));
    log.append(StudyEvent::saved(at(3), stamp));

    const StudyLog::Contents c = log.read();
    EXPECT_EQ(c.skipped, 0);
    ASSERT_EQ(c.events.size(), 3u);
    EXPECT_EQ(c.events[0].kind, StudyEvent::Kind::Mark);
    EXPECT_EQ(c.events[0].time, at(1));
    EXPECT_EQ(c.events[0].row, 7);
    EXPECT_EQ(c.events[0].word, QStringLiteral("abate"));
    EXPECT_EQ(c.events[0].level, 3);
    EXPECT_EQ(c.events[1].word, odd);
    EXPECT_EQ(c.events[2].kind, StudyEvent::Kind::Saved);
    EXPECT_EQ(c.events[2].book.size, 12);
    EXPECT_EQ(c.events[2].book.mtimeNs, stamp.mtimeNs);
    EXPECT_EQ(c.events[2].book.inode, 42u);
    // One line per event, in UTF-8, readable as text.
    const QByteArray bytes = dir.read(QStringLiteral("b.studylog"));
    EXPECT_EQ(bytes.count('\n'), 3);
    // The line starts with format version 1, then the kind, the UTC time to the millisecond, the
    // row, the word and the level, and more fields follow.
    EXPECT_TRUE(bytes.startsWith("1\tmark\t2026-12-13T19:00:01.123Z\t7\tabate\t3\t"));
}

TEST(StudyLog, DamagedLinesAreSkippedAndTheNextAppendStartsAFreshLine)
{
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("b.studylog"));
    const StudyLog log(path);
    log.append(StudyEvent::mark(at(1), 1, QStringLiteral("abate"), 1));
    const QByteArray good = dir.read(QStringLiteral("b.studylog"));
    // line() returns the encoded event with its line end, which is why parse is later given it
    // with the last byte chopped.
    const QByteArray second = StudyLog::line(StudyEvent::mark(at(2), 2, QStringLiteral("abet"), 2));

    struct Case {
        const char *name;
        QByteArray tail; // what follows the good line
        size_t events;   // events read from it
    };
    QByteArray flipped = second;
    // Byte 20 lies inside the encoded line, so changing it must make that line fail its check.
    flipped[20] = 'X';
    const Case cases[] = {
        {"torn last line", second.left(second.size() / 2), 1},
        // Only the line end is missing: the checksum shows the rest is whole.
        {"last line without its end", second.chopped(1), 2},
        {"a byte changed", flipped, 1},
        {"zeros a power loss left", QByteArray(40, '\0'), 1},
        {"a later format", "2\tmark\tsomething new\n", 1},
        {"an empty line", "\n", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dir.write(QStringLiteral("b.studylog"), good + c.tail);
        StudyLog::Contents read = log.read();
        ASSERT_EQ(read.events.size(), c.events);
        EXPECT_EQ(read.events[0].word, QStringLiteral("abate"));
        // Every damaged tail counts as one skipped line except the lone line end, which is neither
        // an event nor damage.
        EXPECT_EQ(read.skipped, c.events == 1 && c.tail != "\n" ? 1 : 0);
        // The next mark is read whatever the damage before it.
        log.append(StudyEvent::mark(at(3), 3, QStringLiteral("abide"), 3));
        read = log.read();
        ASSERT_EQ(read.events.size(), c.events + 1);
        EXPECT_EQ(read.events.back().word, QStringLiteral("abide"));
    }
}

TEST(StudyLog, KindsOfLaterVersionsAreKeptAsOther)
{
    StudyEvent e;
    e.kind = StudyEvent::Kind::Other;
    e.time = at(5);
    e.otherKind = QStringLiteral("answer");
    e.otherFields = {QStringLiteral("12"), QStringLiteral("abate"), QStringLiteral("good")};
    StudyEvent back;
    // parse takes a line without its line end. It accepts an unknown kind and keeps the kind's
    // name and its fields.
    ASSERT_TRUE(StudyLog::parse(StudyLog::line(e).chopped(1), back));
    EXPECT_EQ(back.kind, StudyEvent::Kind::Other);
    EXPECT_EQ(back.otherKind, QStringLiteral("answer"));
    EXPECT_EQ(back.otherFields, e.otherFields);
    EXPECT_EQ(back.time, at(5));
}

TEST(StudyLog, MissingLogHasNoEvents)
{
    test::TempDir dir;
    // A log file that does not exist reads as no events, without an error.
    EXPECT_TRUE(StudyLog(dir.file(QStringLiteral("none.studylog"))).read().events.empty());
}

TEST(StudyLog, AppendToAnUnwritablePlaceThrows)
{
    test::TempDir dir;
    // The parent folder does not exist, so the append throws TarvelError.
    EXPECT_THROW(StudyLog(dir.file(QStringLiteral("no/such/folder/b.studylog")))
                     .append(StudyEvent::mark(at(1), 1, QStringLiteral("a"), 1)),
                 TarvelError);
}

TEST(ApplyMarks, MarksAfterTheLastSaveFindTheirWords)
{
    test::TempDir dir;
    // Rows are tab-separated with the level in column 4. Row 3's word has spaces around it, and
    // row 4's word differs from row 2's only in case.
    WordTable table = tableOf(dir, "abate\t/a/\tx\t1\r\n"
                                   "abet\t/b/\ty\t\r\n"
                                   " abide \t/c/\tz\t0\r\n"
                                   "Abet\t/d/\tw\t5\r\n");
    const std::vector<StudyEvent> events = {
        // Before the save: already in the book, not applied again.
        StudyEvent::mark(at(1), 1, QStringLiteral("abate"), 7),
        StudyEvent::saved(at(2), FileStamp{}),
        // In place.
        StudyEvent::mark(at(3), 2, QStringLiteral("abet"), 4),
        // Moved: the hint row holds another word now; found trimmed, exact.
        StudyEvent::mark(at(4), 1, QStringLiteral("abide"), 6),
        // A later mark of the same word wins.
        StudyEvent::mark(at(5), 2, QStringLiteral("abet"), 5),
        // No longer in the book; a hint outside the table.
        StudyEvent::mark(at(6), 3, QStringLiteral("gone"), 9),
        StudyEvent::mark(at(7), 99, QStringLiteral("Abet"), 8),
    };
    // Four marks are applied, each counted, including the second mark of "abet". "gone" matches no
    // row. "Abet" is matched by its exact case in row 4, though its hint row 99 lies outside the
    // table.
    EXPECT_EQ(applyMarks(events, table), 4);
    EXPECT_EQ(table.text(1, 4), QStringLiteral("1"));
    EXPECT_EQ(table.text(2, 4), QStringLiteral("5"));
    EXPECT_EQ(table.text(3, 4), QStringLiteral("6"));
    EXPECT_EQ(table.text(4, 4), QStringLiteral("8"));
    EXPECT_TRUE(table.modified());
}

TEST(ApplyMarks, NothingSinceTheSaveLeavesTheTableUnmodified)
{
    test::TempDir dir;
    WordTable table = tableOf(dir, "abate\t/a/\tx\t1\r\n");
    const std::vector<StudyEvent> events = {StudyEvent::mark(at(1), 1, QStringLiteral("abate"), 7),
                                            StudyEvent::saved(at(2), FileStamp{})};
    // The only mark comes before the save, so nothing is applied and the table stays unmodified.
    EXPECT_EQ(applyMarks(events, table), 0);
    EXPECT_FALSE(table.modified());
    EXPECT_EQ(table.text(1, 4), QStringLiteral("1"));
}

namespace {

struct SessionFixture : ::testing::Test {
    test::TempDir dir;
    QDateTime now = at(0);

    void SetUp() override
    {
        // The book starts with two words and empty levels.
        dir.write(QStringLiteral("Data/GRE.KM"), "abate\t/a/\tx\t\r\nabet\t/b/\ty\t\r\n");
    }
    BookSession session(AppContext &ctx, WordTable &table)
    {
        // The session reads the fixture's fixed clock through a lambda that captures this, so the
        // fixture must outlive the session.
        return BookSession(ctx, table, [this] { return now; });
    }
};

} // namespace

TEST_F(SessionFixture, AMarkIsInTheLogAtOnceAndComesBackAtTheNextLoad)
{
    {
        AppContext ctx(dir.path());
        WordTable table;
        BookSession s = session(ctx, table);
        s.load();
        table.setText(2, 4, QStringLiteral("1"));
        // The word is given with trailing spaces.
        s.mark(2, QStringLiteral("abet   "), 1);
        // The book itself is untouched by a mark.
        EXPECT_EQ(dir.read(QStringLiteral("Data/GRE.KM")), QByteArray("abate\t/a/\tx\t\r\nabet\t/b/\ty\t\r\n"));
        // The log lies next to the book, with ".studylog" added to the book's file name.
        EXPECT_EQ(s.logPath(), dir.file(QStringLiteral("Data/GRE.KM.studylog")));
    }
    // A new run: the mark is applied and the next save writes it.
    AppContext ctx(dir.path());
    WordTable table;
    BookSession s = session(ctx, table);
    // load reports the one mark it applied, and the table is left modified so that a save will
    // write it.
    EXPECT_EQ(s.load(), 1);
    EXPECT_EQ(table.text(2, 4), QStringLiteral("1"));
    EXPECT_TRUE(table.modified());
    EXPECT_TRUE(s.save());
    EXPECT_EQ(dir.read(QStringLiteral("Data/GRE.KM")), QByteArray("abate\t/a/\tx\t\r\nabet\t/b/\ty\t1\r\n"));

    // After the save the mark is in the book: an edit made since (by another
    // tool) is not undone by it.
    dir.write(QStringLiteral("Data/GRE.KM"), "abate\t/a/\tx\t\r\nabet\t/b/\ty\t3\r\n");
    WordTable again;
    BookSession s2 = session(ctx, again);
    // The save logged since the mark puts that mark before the last save, so load applies nothing
    // and the level 3 set by the other tool stays.
    EXPECT_EQ(s2.load(), 0);
    EXPECT_EQ(again.text(2, 4), QStringLiteral("3"));
    EXPECT_FALSE(again.modified());
}

TEST_F(SessionFixture, ABookNeverMarkedGetsNoLog)
{
    AppContext ctx(dir.path());
    WordTable table;
    BookSession s = session(ctx, table);
    s.load();
    table.setText(1, 4, QStringLiteral("2"));
    EXPECT_TRUE(s.save());
    // Saving without any mark creates no log file.
    EXPECT_FALSE(dir.exists(QStringLiteral("Data/GRE.KM.studylog")));
}

TEST_F(SessionFixture, ABookMadeUnderTheNameOfAMarkedOneTakesNoOldMarks)
{
    AppContext ctx(dir.path());
    WordTable table;
    BookSession s = session(ctx, table);
    s.load();
    s.mark(1, QStringLiteral("abate"), 4);
    // The book is replaced by a new one of the same name.
    dir.write(QStringLiteral("Data/GRE.KM"), "abate\t\t\t\r\n");
    // The session is told of the replacement file, and the next load applies none of the earlier
    // marks to it.
    s.noteWritten(dir.file(QStringLiteral("Data/GRE.KM")));
    WordTable fresh;
    BookSession s2 = session(ctx, fresh);
    EXPECT_EQ(s2.load(), 0);
    EXPECT_EQ(fresh.text(1, 4), QString());
}

TEST(BookPlace, EachBookFileHasItsOwnSection)
{
    test::TempDir dir;
    IniFile plan(dir.file(QStringLiteral("plan.ini")));
    // The names differ only in case, hold the ini-special characters ], ; and =, hold non-ASCII
    // text and an emoji, or have spaces and brackets around them. Each must get its own section.
    const QString names[] = {QStringLiteral("GRE.KM"), QStringLiteral("gre.km"), QStringLiteral("a]b;c=d.KM"),
                             QStringLiteral(u"我的生词 😀.KM"), QStringLiteral(" [x] ")};
    int n = 0;
    for (const QString &name : names) {
        EXPECT_FALSE(readBookPlace(plan, name).has_value()) << qPrintable(name);
        // With nothing stored for a book, placeToResume gives a default BookPlace.
        EXPECT_EQ(placeToResume(plan, name), BookPlace{});
        writeBookPlace(plan, name, BookPlace{100 + n, 20 + n});
        ++n;
    }
    // Read back from the file by a new reader.
    IniFile again(dir.file(QStringLiteral("plan.ini")));
    n = 0;
    for (const QString &name : names) {
        EXPECT_EQ(placeToResume(again, name), (BookPlace{100 + n, 20 + n})) << qPrintable(name);
        ++n;
    }
    // The book's name is stored as a File value, readable as text in the ini file.
    EXPECT_TRUE(QString::fromLatin1(dir.read(QStringLiteral("plan.ini"))).contains(QStringLiteral("File=GRE.KM")));
}
