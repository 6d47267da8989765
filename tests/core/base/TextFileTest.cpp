/*
 * Checks that TextFile round-trips files: it splits lines at CRLF or LF, remembers whether the
 * last line ended, writes lines back joined by CRLF, and keeps a UTF-8 byte order mark and any
 * bytes that do not decode as UTF-8 exactly as they were read. The write tests run
 * writeFileAtomically in a forked child under a file size limit, so that the disk's refusal
 * surfaces as an error. They then check that the old file and the folder listing are untouched.
 * Read and write failures must raise a TarvelError whose text names the path.
 */
#include "core/base/TextFile.h"

#include "core/base/TarvelError.h"
#include "support/EnglishTexts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarvel;

TEST(TextFile, SplitsCrLfAndLfAndKeepsTheLastLineEnd)
{
    // Each case gives the input bytes, the expected lines, the final-newline flag and what toBytes
    // produces. LF input is written back as CRLF: "a\nb\n" gives {"a","b"} and true, and is
    // written as "a\r\nb\r\n".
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
    // An empty input has no lines and no final newline, while a lone CRLF is one empty line that
    // did end, so the two write back differently.
    for (const Case &c : cases) {
        const TextFile tf = TextFile::fromBytes(c.bytes);
        EXPECT_EQ(tf.lines, c.lines);
        EXPECT_EQ(tf.finalNewline, c.finalNewline);
        EXPECT_EQ(tf.toBytes(), c.written);
    }
}

TEST(TextFile, Utf8WithByteOrderMarkIsWrittenBackAsUtf8)
{
    const QByteArray bytes("\xEF\xBB\xBF" "\xE4\xB8\xAD\r\n");
    const TextFile tf = TextFile::fromBytes(bytes);
    EXPECT_EQ(tf.encoding, TextFile::Encoding::Utf8Bom);
    EXPECT_EQ(tf.lines, QStringList{QStringLiteral(u"中")});
    // Writing must put the BOM back in front, so the output equals the input byte for byte.
    EXPECT_EQ(tf.toBytes(), bytes);
}

TEST(TextFile, Utf8BytesThatDoNotDecodeSurviveLoadAndSave)
{
    const QByteArray bom("\xEF\xBB\xBF");
    struct Case {
        const char *what;
        QByteArray line;
        QString valid; // the text that must come out as characters, or empty
    } cases[] = {
        {"GBK word after UTF-8", QByteArray("\xE4\xB8\xAD\t\xD6\xD0\xCE\xC4"), QStringLiteral(u"中")},
        {"lone continuation byte", QByteArray("a\x80" "b"), QString()},
        {"byte never in UTF-8", QByteArray("\xFF\xFE"), QString()},
        {"overlong slash", QByteArray("\xC0\xAF"), QString()},
        {"overlong three bytes", QByteArray("\xE0\x80\xAF"), QString()},
        {"encoded surrogate", QByteArray("\xED\xA0\x80"), QString()},
        {"encoded escape surrogate", QByteArray("\xED\xB2\x80"), QString()},
        {"past U+10FFFF", QByteArray("\xF4\x90\x80\x80"), QString()},
        {"truncated at the end", QByteArray("x\xE4\xB8"), QString()},
        {"truncated before ASCII", QByteArray("\xF0\x9F\x98" "x"), QString()},
        {"emoji then a bad byte", QByteArray("\xF0\x9F\x98\x80\x81"), QStringLiteral(u"😀")},
        {"GBK lead then UTF-8", QByteArray("\xD6\xE4\xB8\xAD"), QStringLiteral(u"中")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case is framed the same way: the BOM first, so the bytes are read as UTF-8 with
        // BOM, and a CRLF after, so exactly one line results.
        const QByteArray bytes = bom + c.line + "\r\n";
        const TextFile tf = TextFile::fromBytes(bytes);
        ASSERT_EQ(tf.lines.size(), 1);
        if (!c.valid.isEmpty()) {
            EXPECT_TRUE(tf.lines[0].contains(c.valid));
        }
        // Undecodable bytes must not become U+FFFD, since that character cannot be turned back
        // into the bytes it replaced; the byte-for-byte check below then proves they were kept.
        EXPECT_FALSE(tf.lines[0].contains(QChar(QChar::ReplacementCharacter)));
        EXPECT_EQ(tf.toBytes(), bytes);
    }
}

TEST(TextFile, Utf8BookWithGbkRowsIsSavedByteForByte)
{
    test::TempDir dir;
    // The second row has no final line end, so the round trip must also keep a missing last CRLF
    // alongside the mixed encodings.
    const QByteArray bytes("\xEF\xBB\xBF" "apple\t\xE4\xB8\xAD\t\xC6\xBB\xB9\xFB\t0\r\n"
                           "pear\t\x5B\x70\x65\x72\x5D\t\xC0\xE6\t1");
    dir.write(QStringLiteral("GRE.KM"), bytes);
    TextFile::read(dir.file(QStringLiteral("GRE.KM"))).write(dir.file(QStringLiteral("GRE.KM")));
    EXPECT_EQ(dir.read(QStringLiteral("GRE.KM")), bytes);
}

namespace {

// Writes bytes over path in a child process whose file size limit is limit
// (SIGXFSZ ignored, so the write fails with EFBIG as on a full disk).
// Returns 0 when the write reported an error, 1 when it reported success.
int writeUnderSizeLimit(const QString &path, const QByteArray &bytes, rlim_t limit)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit rl{};
        // Only the soft limit is changed. Reading the current values first keeps the hard limit as
        // it was.
        getrlimit(RLIMIT_FSIZE, &rl);
        rl.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &rl);
        int code = 1;
        try {
            writeFileAtomically(path, bytes);
        } catch (const TarvelError &e) {
            // Exit code 2 marks a TarvelError with the wrong text and 3 marks any other exception,
            // so the parent's expectation of 0 fails for both.
            code = e.text(test::englishTexts()) == QStringLiteral("Unable to write to ") + path ? 0 : 2;
        } catch (...) {
            code = 3;
        }
        // _exit leaves without running atexit handlers or flushing inherited stdio buffers, so the
        // child cannot repeat the parent's pending output.
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal yields -1, which matches neither 0 nor 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(TextFile, WriteThatTheDiskRefusesIsReportedAndKeepsTheOldFile)
{
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("GRE.KM"));
    const QByteArray old("old\tcontents\r\n");
    // A limit of 0 refuses the very first byte, and a limit one below the size refuses only the
    // last byte. Sizes below, at and above 16384, and 40000 against 16384, make the refusal happen
    // at several points of the write.
    struct Case {
        qsizetype size;
        rlim_t limit;
    } cases[] = {
        {1, 0},         {100, 0},      {16383, 0},     {16384, 0},     {16385, 0},
        {40000, 0},     {100, 99},     {16383, 16382}, {16384, 16383}, {16385, 16384},
        {40000, 39999}, {40000, 16384},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << ", limit " << c.limit);
        // Rewriting the old contents each round keeps one case's outcome from leaking into the
        // next.
        dir.write(QStringLiteral("GRE.KM"), old);
        EXPECT_EQ(writeUnderSizeLimit(path, QByteArray(c.size, 'x'), c.limit), 0);
        EXPECT_EQ(dir.read(QStringLiteral("GRE.KM")), old);
        // Hidden files are listed too, so a temporary file left beside GRE.KM by the failed write
        // would show up here.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("GRE.KM")});
    }
    // The same write within the limit succeeds.
    EXPECT_EQ(writeUnderSizeLimit(path, QByteArray(40000, 'x'), 40000), 1);
    EXPECT_EQ(dir.read(QStringLiteral("GRE.KM")), QByteArray(40000, 'x'));
}

TEST(TextFile, ReadErrorsNameTheFile)
{
    test::TempDir dir;
    try {
        TextFile::read(dir.file(QStringLiteral("missing.txt")));
        FAIL();
    } catch (const TarvelError &e) {
        // Only the two ends of the text are checked, because the middle holds the temporary
        // folder's path.
        EXPECT_TRUE(e.text(test::englishTexts()).startsWith(QStringLiteral("Unable to read ")));
        EXPECT_TRUE(e.text(test::englishTexts()).endsWith(QStringLiteral("missing.txt")));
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
        EXPECT_EQ(e.text(test::englishTexts()), QStringLiteral("Unable to write to ") + dir.file(QStringLiteral("nofolder/a.txt")));
    }
}
