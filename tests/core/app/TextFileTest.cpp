/*
 * Tests reading text files into lines and writing them back: line-end handling, a UTF-8 byte order
 * mark that survives, and the error texts of failed reads and writes.
 */
#include "core/app/TextFile.h"

#include "core/app/TarvelError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tarvel;

TEST(TextFile, SplitsCrLfAndLfAndKeepsTheLastLineEnd)
{
    struct Case {
        QByteArray bytes;
        QStringList lines;
        bool finalNewline;
        QByteArray written;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}, true, "a\r\nb\r\n"},
        {"a\nb\n", {"a", "b"}, true, "a\r\nb\r\n"},
        {"a\r\n\r\nb", {"a", "", "b"}, false, "a\r\n\r\nb"},
        {"", {}, false, ""},
        {"\r\n", {""}, true, "\r\n"},
    };
    // LF-only input comes back with CRLF line ends. Whether the last line ended in a newline is
    // kept, so empty input stays empty and a lone CRLF stays one empty line.
    for (const Case &c : cases) {
        const TextFile tf = TextFile::fromBytes(c.bytes);
        EXPECT_EQ(tf.lines, c.lines);
        EXPECT_EQ(tf.finalNewline, c.finalNewline);
        EXPECT_EQ(tf.toBytes(), c.written);
    }
}

TEST(TextFile, Utf8WithByteOrderMarkIsWrittenBackAsUtf8)
{
    // The mark sets the encoding, is not part of the first line, and toBytes writes it again.
    const QByteArray bytes("\xEF\xBB\xBF" "\xE4\xB8\xAD\r\n");
    const TextFile tf = TextFile::fromBytes(bytes);
    EXPECT_EQ(tf.encoding, TextFile::Encoding::Utf8Bom);
    EXPECT_EQ(tf.lines, QStringList{QStringLiteral(u"中")});
    EXPECT_EQ(tf.toBytes(), bytes);
}

TEST(TextFile, ReadErrorsNameTheFile)
{
    test::TempDir dir;
    try {
        TextFile::read(dir.file(QStringLiteral("missing.txt")));
        FAIL();
    } catch (const TarvelError &e) {
        // Only the start and end of the message are fixed here, so the path may appear in whatever
        // form read gives it.
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Unable to read ")));
        EXPECT_TRUE(e.text().endsWith(QStringLiteral("missing.txt")));
    }
}

TEST(TextFile, FailedWriteLeavesTheOldFileAndReports)
{
    test::TempDir dir;
    // A folder where the file should be: the write cannot replace it.
    QDir(dir.path()).mkpath(QStringLiteral("book.km"));
    TextFile tf;
    tf.lines = {QStringLiteral("x")};
    EXPECT_THROW(tf.write(dir.file(QStringLiteral("book.km"))), TarvelError);

    // Into a missing folder: "Unable to write to <path>".
    try {
        tf.write(dir.file(QStringLiteral("nofolder/a.txt")));
        FAIL();
    } catch (const TarvelError &e) {
        // Here the message is checked whole: the text followed by exactly the path passed to
        // write.
        EXPECT_EQ(e.text(), QStringLiteral("Unable to write to ") + dir.file(QStringLiteral("nofolder/a.txt")));
    }
}
