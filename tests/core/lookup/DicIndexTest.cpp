/*
 * Tests DicFileIndex, an in-memory index of a tab-separated word-book file. It is checked against
 * scanDicFile, the plain line-by-line scan whose answers it must match. The fixture builds a GBK
 * file with lines too short to count, repeated and differently cased headwords, a key with a
 * trailing space, a character whose trail byte is "@", and a last line without LF. Further tests
 * cover rebuilding after the file changes, throwing when it is gone, UTF-8 files with a byte-order
 * mark, empty files, and tables built apart by makeTables and handed in with adopt.
 */
#include "core/base/TarvelError.h"
#include "core/lookup/DicIndex.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tarvel;
using lookup::DicEntry;

namespace {

// GBK bytes of the definitions used below.
const QByteArray kJianQing("\xBC\xF5\xC7\xE1");  // 减轻
const QByteArray kZhuAn("\xD6\xF7\xB0\xB2");     // a character pair whose trail byte is not special

// A line counts only with at least three tab-separated fields, so "notab abate" is skipped. "a
// bit" is kept even though its phonetic is empty.
QByteArray fixture()
{
    return QByteArray("notab abate\r\n"
                      "abate\t\r\n"                          // two fields: skipped
                      "Abate\t/U/\tupper\t1\r\n"
                      "abate\t/a/\t") + kJianQing + "\t2\r\n"
           + "abate\t/second/\tlater\t3\r\n"
           + "abate \t/sp/\tspace\r\n"
           + "\xB2\x40word\t/g/\t" + kZhuAn + "\r\n"
           + "a bit\t\tphrase\r\n"
           + "cr\t/c/\tend\r"                                  // last line, no LF: CR stays
           ;
}

} // namespace

TEST(DicFileIndex, AnswersExactlyAsTheFullScan)
{
    test::TempDir dir;
    dir.write("d.km", fixture());
    const QString path = dir.file("d.km");
    lookup::DicFileIndex index(path);
    const QString words[] = {"abate", "Abate", "ABATE", "abate ", " abate", "notab abate", "notab",
                             QString::fromUtf8("\xE7\x9D\x9Dword"), "a bit", "a", "cr", "missing", ""};
    for (const QString &w : words) {
        SCOPED_TRACE(w.toStdString());
        // Every word, including the empty string and the prefix "a", must get the same answer from
        // the index and from the scan.
        EXPECT_EQ(index.find(w), lookup::scanDicFile(path, w));
    }
    // The first line with enough fields wins; case counts; nothing is trimmed.
    EXPECT_EQ(index.find("abate"), (DicEntry{"abate", "/a/", QString::fromUtf8("减轻")}));
    EXPECT_EQ(index.find("Abate")->yinBiao, "/U/");
    EXPECT_FALSE(index.find("ABATE"));
    EXPECT_EQ(index.find("abate ")->yinBiao, "/sp/");
    EXPECT_FALSE(index.find("notab abate"));
    // The final line has no LF, so its CR stays in the definition.
    EXPECT_EQ(index.find("cr")->shiYi, "end\r");
    // All these finds were answered from one build.
    EXPECT_EQ(index.builds(), 1);
}

TEST(DicFileIndex, FindsWordsWithChineseAndTrailBytes)
{
    test::TempDir dir;
    dir.write("d.km", fixture());
    lookup::DicFileIndex index(dir.file("d.km"));
    const QString word = QString::fromUtf8("\xE7\x9D\x9Dword");  // GBK B2 40: the second byte is "@"
    ASSERT_TRUE(index.find(word));
    EXPECT_EQ(index.find(word)->yinBiao, "/g/");
    EXPECT_EQ(index.find(word), lookup::scanDicFile(dir.file("d.km"), word));
}

TEST(DicFileIndex, ReindexesWhenTheFileChangesAndFailsWhenItIsGone)
{
    test::TempDir dir;
    dir.write("d.km", "one\t/1/\tx\r\n");
    lookup::DicFileIndex index(dir.file("d.km"));
    EXPECT_TRUE(index.find("one"));
    EXPECT_FALSE(index.find("two"));
    EXPECT_EQ(index.builds(), 1);

    // Same size, new content: the file's identity or time changes.
    QFile::remove(dir.file("d.km"));
    dir.write("d.km", "two\t/2/\tx\r\n");
    EXPECT_EQ(index.find("two"), (DicEntry{"two", "/2/", "x"}));
    EXPECT_FALSE(index.find("one"));
    EXPECT_EQ(index.builds(), 2);

    QFile::remove(dir.file("d.km"));
    // Once the file is gone, find throws rather than answering from the old tables.
    EXPECT_THROW(index.find("two"), TarvelError);
}

TEST(DicFileIndex, ReadsUtf8FilesWithMarkAndEmptyFiles)
{
    test::TempDir dir;
    dir.write("u.km", "\xEF\xBB\xBFzh\t/z/\t\xE4\xB8\xAD\r\n");
    dir.write("e.km", "");
    // The byte-order mark is dropped, so the first key is "zh" and the definition is read as
    // UTF-8.
    EXPECT_EQ(lookup::DicFileIndex(dir.file("u.km")).find("zh"), (DicEntry{"zh", "/z/", QString::fromUtf8("中")}));
    // An empty file has no entries and is not an error.
    EXPECT_FALSE(lookup::DicFileIndex(dir.file("e.km")).find("zh"));
}

TEST(DicFileIndex, TablesMadeApartAnswerAsItsOwnUnlessTheFileChangedSince)
{
    test::TempDir dir;
    dir.write("d.km", fixture());
    const QString path = dir.file("d.km");
    lookup::DicFileIndex own(path);
    lookup::DicFileIndex adopted(path);
    adopted.adopt(lookup::DicFileIndex::makeTables(path));
    for (const QString &w : {QString("abate"), QString("Abate"), QString("abate "), QString("a bit"), QString("cr"),
                             QString::fromUtf8("\xE7\x9D\x9Dword"), QString("missing")}) {
        SCOPED_TRACE(w.toStdString());
        EXPECT_EQ(adopted.find(w), own.find(w));
    }
    for (const QString &prefix : {QString("a"), QString("AB"), QString("c"), QString("z")}) {
        SCOPED_TRACE(prefix.toStdString());
        EXPECT_EQ(adopted.suggest(prefix, 10).join('|').toStdString(), own.suggest(prefix, 10).join('|').toStdString());
    }
    // The adopted tables served every find and suggest, and builds() stayed at 1.
    EXPECT_EQ(adopted.builds(), 1);

    // Tables of a file changed since are made again at the next use.
    auto stale = lookup::DicFileIndex::makeTables(path);
    QFile::remove(path);
    dir.write("d.km", "fresh\t/f/\tnew\r\n");
    lookup::DicFileIndex late(path);
    late.adopt(std::move(stale));
    EXPECT_EQ(late.find("fresh"), (DicEntry{"fresh", "/f/", "new"}));
    // The stale tables were dropped: the words starting with "a" from the old file are gone.
    EXPECT_TRUE(late.suggest("a", 10).isEmpty());
    EXPECT_EQ(late.suggest("f", 10).join('|').toStdString(), "fresh");

    // An index that made its own keeps them.
    adopted.adopt(lookup::DicFileIndex::makeTables(path));
    EXPECT_EQ(adopted.find("fresh")->yinBiao.toStdString(), "/f/");
    EXPECT_EQ(adopted.builds(), 2); // made again for the changed file, not taken
    // makeTables throws for a missing file, just as find does.
    EXPECT_THROW(lookup::DicFileIndex::makeTables(dir.file("gone.km")), TarvelError);
}
