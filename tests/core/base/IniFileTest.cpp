/*
 * Tests the INI reader and writer. It covers case-insensitive names, value trimming and limits,
 * number parsing, and writes that keep the rest of the file. It also covers batches that save once
 * on commit and drop their writes otherwise, and the noticing of outside changes and damaged
 * files. Finally, it checks that an unreadable file is never overwritten. One AppContext test
 * checks that the language and plan files are found from Setup.ini.
 */
#include "core/base/IniFile.h"

#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "support/Deadline.h"
#include "support/EnglishTexts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QThread>

#include <sys/wait.h>
#include <unistd.h>

using namespace tarvel;

namespace {

// Every call rewrites the same a.ini, so a loop can reuse one folder, each case replacing the file
// before opening it.
IniFile makeIni(const test::TempDir &dir, const QByteArray &content)
{
    dir.write(QStringLiteral("a.ini"), content);
    return IniFile(dir.file(QStringLiteral("a.ini")));
}

const QString S = QStringLiteral("S");

} // namespace

TEST(IniFile, NamesMatchWithoutRegardToCase)
{
    test::TempDir dir;
    IniFile ini = makeIni(dir, "[layout]\r\nshowstatusbar=0\r\n");
    // The file stores 0 under lower-case names; the mixed-case lookup must still find it, or the
    // default true would come back.
    EXPECT_FALSE(ini.readBool(QStringLiteral("Layout"), QStringLiteral("ShowStatusBar"), true));
}

TEST(IniFile, ValuesAreTrimmedUnquotedAndLimited)
{
    test::TempDir dir;
    const QByteArray longValue(3000, 'x');
    // The content has spaces around a value, matched double and single quotes, an unmatched quote
    // and a 3000-character value.
    IniFile ini = makeIni(dir, "[S]\r\na =  padded  \r\nb=\"quoted \"\r\nc='single'\r\nd=\"half\r\ne="
                                   + longValue + "\r\n");
    // Spaces around the value go, while spaces inside quotes, as in b, stay.
    EXPECT_EQ(ini.readString(S, QStringLiteral("a"), {}), QStringLiteral("padded"));
    EXPECT_EQ(ini.readString(S, QStringLiteral("b"), {}), QStringLiteral("quoted "));
    EXPECT_EQ(ini.readString(S, QStringLiteral("c"), {}), QStringLiteral("single"));
    EXPECT_EQ(ini.readString(S, QStringLiteral("d"), {}), QStringLiteral("\"half"));
    // A value longer than the limit comes back at 2047 characters.
    EXPECT_EQ(ini.readString(S, QStringLiteral("e"), {}).size(), 2047);
    EXPECT_EQ(ini.readString(S, QStringLiteral("missing"), QStringLiteral("def")), QStringLiteral("def"));
    EXPECT_EQ(ini.readString(QStringLiteral("None"), QStringLiteral("a"), QStringLiteral("d2")),
              QStringLiteral("d2"));
}

TEST(IniFile, IntegersAndBooleans)
{
    const struct {
        const char *text;
        int expected;
    } cases[] = {
        {"31", 31}, {"0x1F", 31}, {"0X1f", 31}, {"$1F", 31}, {"-7", -7}, {"abc", -99},
        {"12abc", -99}, {"", -99}, {"0x", -99}, {"99999999999", -99}, {"$FFFFFFFF", -1},
    };
    test::TempDir dir;
    for (const auto &c : cases) {
        IniFile ini = makeIni(dir, QByteArray("[S]\r\nk=") + c.text + "\r\n");
        // Hex takes 0x, 0X or $. Trailing text, an empty value, a bare prefix or a decimal too
        // large all give the default, while $FFFFFFFF wraps to -1 in 32 bits.
        EXPECT_EQ(ini.readInteger(S, QStringLiteral("k"), -99), c.expected) << c.text;
    }
    IniFile ini = makeIni(dir, "[S]\r\nb=2\r\nz=0\r\nw=yes\r\n");
    // Booleans are read as integers: 2 is true, and yes is no number, so the given default comes
    // back either way.
    EXPECT_TRUE(ini.readBool(S, QStringLiteral("b"), false));
    EXPECT_FALSE(ini.readBool(S, QStringLiteral("z"), true));
    EXPECT_TRUE(ini.readBool(S, QStringLiteral("w"), true));
    EXPECT_FALSE(ini.readBool(S, QStringLiteral("w"), false));
}

TEST(IniFile, KeyListInFileOrderSkipsComments)
{
    test::TempDir dir;
    IniFile ini = makeIni(dir, "[FileName]\r\n; note\r\nZeta=z.km\r\nAlpha=a.km\r\n\r\n[Other]\r\nx=1\r\n");
    // The section name matches in any case; keys come back in file order, Zeta before Alpha,
    // without the comment line.
    EXPECT_EQ(ini.readSection(QStringLiteral("filename")),
              (QStringList{QStringLiteral("Zeta"), QStringLiteral("Alpha")}));
    EXPECT_TRUE(ini.readSection(QStringLiteral("missing")).isEmpty());
}

TEST(IniFile, WritesKeepOtherLinesCommentsAndOrder)
{
    test::TempDir dir;
    IniFile ini = makeIni(dir, "; top comment\r\n[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    // Writing Y into a replaces y=2 in place under the written spelling. new goes after the
    // section's last key, before the blank line. C is a new section appended after a blank line.
    ini.writeString(QStringLiteral("a"), QStringLiteral("Y"), QStringLiteral("20"));
    ini.writeInteger(QStringLiteral("A"), QStringLiteral("new"), 5);
    ini.writeBool(QStringLiteral("C"), QStringLiteral("on"), true);
    EXPECT_EQ(dir.read(QStringLiteral("a.ini")),
              QByteArray("; top comment\r\n[A]\r\nx=1\r\nY=20\r\nnew=5\r\n\r\n[B]\r\nz=3\r\n\r\n[C]\r\non=1\r\n"));
}

TEST(IniFile, MissingFileReadsDefaultsAndFirstWriteCreatesIt)
{
    test::TempDir dir;
    IniFile ini(dir.file(QStringLiteral("new.ini")));
    // Before the file exists, reads give the default; the first write creates it, with no blank
    // line ahead of the first section.
    EXPECT_EQ(ini.readInteger(QStringLiteral("Position"), QStringLiteral("Height"), 800), 800);
    ini.writeInteger(QStringLiteral("Position"), QStringLiteral("Height"), 700);
    ini.writeInteger(QStringLiteral("Position"), QStringLiteral("Width"), 500);
    EXPECT_EQ(dir.read(QStringLiteral("new.ini")), QByteArray("[Position]\r\nHeight=700\r\nWidth=500\r\n"));
}

TEST(IniFile, EraseSectionRemovesItWithItsKeys)
{
    test::TempDir dir;
    IniFile ini = makeIni(dir, "[A]\r\nx=1\r\n[Searched]\r\nq=1\r\nr=0\r\n[B]\r\ny=2\r\n");
    // Erasing matches the name in any case and drops the header with every key up to the next
    // header.
    ini.eraseSection(QStringLiteral("searched"));
    EXPECT_EQ(dir.read(QStringLiteral("a.ini")), QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n"));
    // The appended raw lines form a section again, and the next read already sees it.
    ini.appendLines({QStringLiteral("[Searched]"), QStringLiteral("q=0")});
    EXPECT_EQ(ini.readInteger(QStringLiteral("Searched"), QStringLiteral("q"), 9), 0);
}

TEST(IniFile, ChangesOnDiskShowAtTheNextRead)
{
    test::TempDir dir;
    IniFile ini = makeIni(dir, "[Message]\r\n111=old\r\n");
    EXPECT_EQ(ini.readString(QStringLiteral("Message"), QStringLiteral("111"), {}), QStringLiteral("old"));
    // The next read sees a write from outside without reopening the file.
    dir.write(QStringLiteral("a.ini"), "[Message]\r\n111=newer text\r\n");
    EXPECT_EQ(ini.readString(QStringLiteral("Message"), QStringLiteral("111"), {}), QStringLiteral("newer text"));
    // Same size, replaced at once (as editors and this program save): still seen.
    writeFileAtomically(dir.file(QStringLiteral("a.ini")), "[Message]\r\n111=NEWER TEXT\r\n");
    EXPECT_EQ(ini.readString(QStringLiteral("Message"), QStringLiteral("111"), {}), QStringLiteral("NEWER TEXT"));
}

TEST(IniFile, RefusedWriteReportsThePathAndKeepsTheFile)
{
    test::TempDir dir;
    IniFile ini(dir.file(QStringLiteral("missingfolder/Setup.ini")));
    try {
        ini.writeInteger(QStringLiteral("Layout"), QStringLiteral("ShowMenu"), 1);
        FAIL();
    } catch (const TarvelError &e) {
        // The error is rendered with the English texts and names the exact path.
        EXPECT_EQ(e.text(test::englishTexts()), QStringLiteral("Unable to write to ") + dir.file(QStringLiteral("missingfolder/Setup.ini")));
    }
    // Nothing half-written is kept in memory either.
    EXPECT_EQ(ini.readInteger(QStringLiteral("Layout"), QStringLiteral("ShowMenu"), 7), 7);
}

TEST(AppContext, OpensThePlanAndLanguageFilesNamedInSetup)
{
    test::TempDir dir;
    // UI_Face is appended to the folder as it stands, so the leading backslash supplies the
    // separator.
    dir.write(QStringLiteral("Setup.ini"), "[UI]\r\nUI_Face=\\Lang\\ENU.ini\r\n");
    dir.write(QStringLiteral("Lang/ENU.ini"), "[Message]\r\n111=Quit?\r\n");
    dir.write(QStringLiteral("StudyPlan/_DefaultPlan.ini"), "[Plan]\r\nSpeed=2500\r\n");
    AppContext ctx(dir.path());
    EXPECT_EQ(ctx.messageText(QStringLiteral("111")), QStringLiteral("Quit?"));
    // A text the file lacks comes from the built-in texts.
    EXPECT_EQ(ctx.messageText(QStringLiteral("010")),
              QStringLiteral("正在设置主窗口......"));
    // Setup.ini names no plan file here, yet planIni reads StudyPlan/_DefaultPlan.ini.
    EXPECT_EQ(ctx.planIni().readInteger(QStringLiteral("Plan"), QStringLiteral("Speed"), 0), 2500);

    // Without the leading separator the name is glued to the folder: a missing file.
    dir.write(QStringLiteral("Setup.ini"), "[UI]\r\nUI_Face=Lang\\ENU.ini\r\n");
    AppContext glued(dir.path());
    // dir.path() and Lang\ENU.ini run together without a separator, so the file is missing and the
    // text comes from the built-in set.
    EXPECT_EQ(glued.langIni().path(), dir.path() + QStringLiteral("Lang\\ENU.ini"));
    EXPECT_EQ(glued.messageText(QStringLiteral("111")), QStringLiteral("确实要退出 Tarvel 吗？"));
}

TEST(IniFile, FirstSectionAndFirstKeyWinAndWritesFollowThem)
{
    test::TempDir dir;
    IniFile ini = makeIni(dir, "[A]\r\nk=1\r\nK=2\r\n[b]\r\nx=3\r\n[a]\r\nk=4\r\nonly=5\r\n");
    // Two sections match a and two keys match k; the first of each wins, giving 1 rather than 2 or
    // 4.
    EXPECT_EQ(ini.readInteger(QStringLiteral("a"), QStringLiteral("k"), 0), 1);
    // Keys of a repeated section are never read.
    EXPECT_EQ(ini.readInteger(QStringLiteral("A"), QStringLiteral("only"), -1), -1);
    // Both spellings of the key are listed, in file order.
    EXPECT_EQ(ini.readSection(QStringLiteral("A")), (QStringList{QStringLiteral("k"), QStringLiteral("K")}));

    ini.writeInteger(QStringLiteral("A"), QStringLiteral("K"), 9);
    ini.writeInteger(QStringLiteral("B"), QStringLiteral("y"), 6);
    // The write replaces the first matching line, k=1, under the written name K and leaves K=2. A
    // new key for B goes into the existing [b] section, whose header keeps its case.
    EXPECT_EQ(dir.read(QStringLiteral("a.ini")),
              QByteArray("[A]\r\nK=9\r\nK=2\r\n[b]\r\nx=3\r\ny=6\r\n[a]\r\nk=4\r\nonly=5\r\n"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("b"), QStringLiteral("Y"), 0), 6);
    EXPECT_EQ(ini.readInteger(QStringLiteral("a"), QStringLiteral("k"), 0), 9);
}

TEST(IniFile, ABatchWritesTheFileOnceWhenCommitted)
{
    test::TempDir dir;
    const QByteArray original = "; settings\r\n[Layout]\r\nShowMenu=1\r\n";
    IniFile ini = makeIni(dir, original);
    {
        IniFile::Batch batch(ini);
        // 31 integer writes, a boolean, then an erase and a string in the inner batch must all
        // land in one save.
        for (int i = 0; i < 31; ++i)
            ini.writeInteger(QStringLiteral("Position"), QStringLiteral("K%1").arg(i), i);
        ini.writeBool(QStringLiteral("Layout"), QStringLiteral("ShowMenu"), false);
        {
            // A nested batch joins the outer one.
            IniFile::Batch inner(ini);
            ini.eraseSection(QStringLiteral("Gone"));
            ini.writeString(QStringLiteral("UI"), QStringLiteral("UI_Face"), QStringLiteral("\\Lang\\ENU.ini"));
            // The inner commit hands its writes to the outer batch; nothing reaches the disk yet.
            inner.commit();
        }
        // Reads see the pending writes; the disk does not yet.
        EXPECT_EQ(ini.readInteger(QStringLiteral("Position"), QStringLiteral("K30"), -1), 30);
        EXPECT_EQ(dir.read(QStringLiteral("a.ini")), original);
        // saveCount counts writes to disk, which shows the batch stayed in memory.
        EXPECT_EQ(ini.saveCount(), 0);
        batch.commit();
    }
    EXPECT_EQ(ini.saveCount(), 1);
    // A fresh IniFile parses the disk file, showing that every pending write landed in that single
    // save.
    IniFile fresh(dir.file(QStringLiteral("a.ini")));
    EXPECT_FALSE(fresh.readBool(QStringLiteral("Layout"), QStringLiteral("ShowMenu"), true));
    EXPECT_EQ(fresh.readInteger(QStringLiteral("Position"), QStringLiteral("K0"), -1), 0);
    EXPECT_EQ(fresh.readInteger(QStringLiteral("Position"), QStringLiteral("K30"), -1), 30);
    EXPECT_EQ(fresh.readString(QStringLiteral("UI"), QStringLiteral("UI_Face"), {}), QStringLiteral("\\Lang\\ENU.ini"));

    // Writing the same values again changes nothing, so nothing is written.
    {
        IniFile::Batch again(ini);
        ini.writeBool(QStringLiteral("Layout"), QStringLiteral("ShowMenu"), false);
        ini.writeInteger(QStringLiteral("Position"), QStringLiteral("K5"), 5);
        again.commit();
    }
    // Every value equals the stored one, so the commit finds no change and saves nothing.
    EXPECT_EQ(ini.saveCount(), 1);
}

TEST(IniFile, ABatchLeftByAnErrorDropsItsWrites)
{
    test::TempDir dir;
    const QByteArray original = "[Plan]\r\nSpeed=500\r\n";
    IniFile ini = makeIni(dir, original);
    try {
        IniFile::Batch batch(ini);
        ini.writeInteger(QStringLiteral("Plan"), QStringLiteral("Speed"), 900);
        // The throw destroys the batch without a commit.
        throw TarvelError("701", {QStringLiteral("stopped half way")});
    } catch (const TarvelError &) {
    }
    // The pending 900 is gone from memory too, not just kept off the disk.
    EXPECT_EQ(ini.readInteger(QStringLiteral("Plan"), QStringLiteral("Speed"), -1), 500);
    EXPECT_EQ(dir.read(QStringLiteral("a.ini")), original);
    EXPECT_EQ(ini.saveCount(), 0);

    // A commit the file system refuses reports the path and keeps nothing.
    IniFile missing(dir.file(QStringLiteral("nofolder/Setup.ini")));
    IniFile::Batch batch(missing);
    missing.writeInteger(QStringLiteral("Layout"), QStringLiteral("ShowMenu"), 1);
    // The commit for a file in a missing folder throws, and afterwards the write is gone from
    // memory as well.
    EXPECT_THROW(batch.commit(), TarvelError);
    EXPECT_EQ(missing.readInteger(QStringLiteral("Layout"), QStringLiteral("ShowMenu"), 7), 7);
}

TEST(IniFile, StorableKeysAreTheOnesThatReadBackUnderTheirName)
{
    test::TempDir dir;
    const struct {
        const char *key;
        bool storable;
    } cases[] = {
        {"abate", true},  {"give up", true},  {"x[1]", true},  {"a;b", true}, {"Gre\xc3\xa8", true},
        {"", false},      {"[note", false},   {";x", false},   {"key=value", false},
        {" lead", false}, {"trail ", false},  {"a\tb", false}, {"a\nb", false}, {"a\rb", false},
    };
    for (const auto &c : cases) {
        const QString key = QString::fromUtf8(c.key);
        SCOPED_TRACE(c.key);
        // A key is not storable if it is empty, starts with [ or ;, holds = or a control
        // character, or has a space at either end. Brackets inside, a later ; and non-ASCII
        // letters are fine.
        EXPECT_EQ(IniFile::isStorableKey(key), c.storable);
        // The rule matches what the file really gives back.
        IniFile ini = makeIni(dir, "[Index]\r\nfirst=0\r\n");
        ini.writeInteger(QStringLiteral("Index"), key, 5);
        IniFile fresh(dir.file(QStringLiteral("a.ini")));
        // A key reads back when a fresh parse finds its value under that name through a lower-case
        // section name. The existing key first must still read 0, and the section must list the
        // key.
        const bool readsBack = fresh.readInteger(QStringLiteral("index"), key, -1) == 5
                               && fresh.readInteger(QStringLiteral("index"), QStringLiteral("first"), -1) == 0
                               && fresh.readSection(QStringLiteral("Index")).contains(key);
        // Control characters are refused although this reader would cope:
        // other tools take a lone CR for a line end.
        if (c.storable || !key.contains(QRegularExpression("[\\x00-\\x1f]"))) {
            EXPECT_EQ(readsBack, c.storable);
        }
    }
}

TEST(IniFile, AFileThatCannotBeReadIsNeverReplaced)
{
    test::TempDir dir;
    const QByteArray stored = "[S]\r\nkept=1\r\n";
    dir.write(QStringLiteral("a.ini"), stored);
    const QString path = dir.file(QStringLiteral("a.ini"));
    // The folder stays writable for anyone; the file can be written but not
    // read.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadOther | QFileDevice::WriteOther
                                          | QFileDevice::ExeOther);
    // The file is write-only, and the folder is writable by anyone, so replacing the file would
    // succeed; only the unreadable content can stop the write.
    QFile::setPermissions(path, QFileDevice::WriteOwner | QFileDevice::WriteOther);

    // Root reads any file: the check runs in a child that is an ordinary user.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // If the switch to non-root ids fails, the child exits with 2, which fails the exit-status
        // check below.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        IniFile ini(path);
        // The unreadable file reads as empty, so kept gives the default 7.
        const bool readsAsEmpty = ini.readInteger(S, QStringLiteral("kept"), 7) == 7;
        bool refused = false;
        try {
            // Saving here would replace the file with one lacking kept=1; the write must throw
            // instead.
            ini.writeInteger(S, QStringLiteral("other"), 2);
        } catch (const TarvelError &) {
            refused = true;
        }
        // _exit ends the child without running exit handlers, so the result travels only as the
        // exit status.
        _exit(readsAsEmpty && refused ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Read permission comes back so the parent can compare the content, which must still be the
    // original.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(dir.read(QStringLiteral("a.ini")), stored);
}

// Inside a batch the lookup tables follow each write: every read after every
// write agrees with the same text parsed afresh.
TEST(IniFile, ReadsInsideABatchAgreeWithTheTextParsedAfresh)
{
    test::TempDir dir;
    const QByteArray start = "; head\r\n[A]\r\nk=1\r\n\r\n\r\n[b]\r\nx=3\r\n[a]\r\nk=4\r\n[]\r\ne=1\r\n";
    // batched keeps its writes in memory and plain saves each one. After every write, fresh
    // re-parses plain's file, so the batch's lookups are compared with a parse from scratch.
    IniFile batched = makeIni(dir, start);
    dir.write(QStringLiteral("plain.ini"), start);
    IniFile plain(dir.file(QStringLiteral("plain.ini")));
    const struct {
        const char *section, *key, *value;
    } writes[] = {
        {"A", "new", "1"},   // a key inserted before blank lines, lines after it move
        {"B", "X", "2"},     // an existing key in other letter case
        {"a", "k", "5"},     // the first of a repeated section
        {"C", "c", "6"},     // a new section at the end
        {"c", "d", "7"},     // into the new section
        {"b", "y", "8"},     // before the repeated section, which moves
        {"", "e", "9"},      // the section with an empty name
        {"A", "new", "10"},  // the inserted key again
        {"D]x", "k", "11"},  // a header that reads as "D"
        {"d", "k", "12"},
    };
    // The names include every spelling written, the odd header names, and names never written.
    const QStringList sections = {"A", "a", "b", "B", "C", "c", "", "D", "D]x", "d", "none"};
    const QStringList keys = {"k", "K", "new", "x", "X", "y", "c", "d", "e", "none"};
    IniFile::Batch batch(batched);
    for (const auto &w : writes) {
        const QString section = QString::fromUtf8(w.section);
        batched.writeString(section, QString::fromUtf8(w.key), QString::fromUtf8(w.value));
        plain.writeString(section, QString::fromUtf8(w.key), QString::fromUtf8(w.value));
        const IniFile fresh(dir.file(QStringLiteral("plain.ini")));
        for (const QString &s : sections) {
            // After each of the 10 writes, all 11 sections and 110 section and key pairs of both
            // objects must match the fresh parse.
            EXPECT_EQ(batched.readSection(s), fresh.readSection(s)) << w.key << " in " << s.toStdString();
            for (const QString &k : keys) {
                EXPECT_EQ(batched.readString(s, k, QStringLiteral("-")), fresh.readString(s, k, QStringLiteral("-")))
                    << "after " << w.section << "/" << w.key << ": " << s.toStdString() << "/" << k.toStdString();
                EXPECT_EQ(plain.readString(s, k, QStringLiteral("-")), fresh.readString(s, k, QStringLiteral("-")));
            }
        }
    }
    batch.commit();
    // The committed batch must leave a file byte-identical to what plain wrote step by step.
    EXPECT_EQ(dir.read(QStringLiteral("a.ini")), dir.read(QStringLiteral("plain.ini")));
}

// A file with a value of megabytes made every write of the exit's batch
// parse the whole file again (seconds for a few hundred keys).
TEST(IniFile, ABatchOfWritesToAFileWithAHugeValueTakesOnePass)
{
    test::TempDir dir;
    // The section being written holds an 8 MiB value, and one read goes through it before the
    // timed run.
    IniFile ini = makeIni(dir, "[S]\r\nk=1\r\nbig=" + QByteArray(8 * 1024 * 1024, 'x') + "\r\n");
    EXPECT_EQ(ini.readInteger(S, QStringLiteral("k"), 0), 1);
    // The work must finish within two seconds: 300 rounds of two writes and a read, spread over S
    // and seven sections T0 to T6.
    const test::ChildRun run = test::runWithDeadline(
        [&] {
            IniFile::Batch batch(ini);
            for (int i = 0; i < 300; ++i) {
                ini.writeInteger(S, QStringLiteral("k%1").arg(i), i);
                ini.writeInteger(QStringLiteral("T%1").arg(i % 7), QStringLiteral("k"), i);
                // A wrong read ends the run early with false, so it does not count as passed.
                if (ini.readInteger(S, QStringLiteral("k%1").arg(i), -1) != i)
                    return false;
            }
            batch.commit();
            // A fresh parse after the commit checks that the last key reached the disk.
            return IniFile(ini.path()).readInteger(S, QStringLiteral("k299"), 0) == 299;
        },
        std::chrono::seconds(2));
    EXPECT_EQ(run.end, test::ChildRun::Passed) << run.what();
}

TEST(IniFile, AFileThereWithoutUsableSettingsIsDamaged)
{
    const struct {
        const char *name;
        const char *content; // nullptr: no file
        bool damaged;
    } cases[] = {
        {"missing", nullptr, false},
        {"empty", "", false},
        {"comments and blanks", "; nothing yet\r\n\r\n", false},
        {"settings", "[S]\r\nk=1\r\n", false},
        {"a header only", "[S]", false},
        {"binary", "\x89PNG\r\n\x1a\n\xff\xfe\x01\x02", true},
        {"keys without a section", "k=1\r\nj=2\r\n", true},
        {"one long line", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", true},
    };
    // A missing, empty or comment-only file and a lone header are fine. Binary bytes, keys before
    // any section, or a single line that is neither header nor key count as damaged.
    for (const auto &c : cases) {
        // Each case gets its own folder, since the missing case needs no a.ini at all.
        test::TempDir dir;
        if (c.content)
            dir.write(QStringLiteral("a.ini"), QByteArray(c.content));
        EXPECT_EQ(IniFile(dir.file(QStringLiteral("a.ini"))).isDamaged(), c.damaged) << c.name;
    }
    // A folder in the file's place cannot be read.
    test::TempDir dir;
    QDir().mkpath(dir.file(QStringLiteral("a.ini")));
    EXPECT_TRUE(IniFile(dir.file(QStringLiteral("a.ini"))).isDamaged());
}
