/*
 * Tests the web search helpers. Settings are read from and written to Setup.ini, and engine
 * addresses are built with the word percent-encoded. Saved-page folders are glued after the
 * application path with backslashes, and saved page file names are checked before use. The tests
 * also cover finding a cached local page, creating one folder level, and deciding whether a loaded
 * document may be saved. makeSetup writes a Setup.ini into a temporary folder and opens it.
 */
#include "core/lookup/WebSearch.h"

#include "core/base/IniFile.h"
#include "core/base/TarvelError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace tarvel;
using namespace tarvel::websearch;

namespace {

IniFile makeSetup(const test::TempDir &dir, const QByteArray &content)
{
    // The file is written before IniFile opens it, so the returned object sees the content.
    dir.write("Setup.ini", content);
    return IniFile(dir.file("Setup.ini"));
}

} // namespace

TEST(WebSearchSettings, EnginesInFileOrderWithTicksByIndex)
{
    test::TempDir dir;
    // The engines come in file order whatever their keys. Ticks are looked up by position in
    // [UseSearchEngine]: a missing index is unticked, and the value 7 counts as ticked.
    const IniFile setup = makeSetup(dir, "[SearchEngine]\r\n"
                                         "SearchEngine02=http://b/?q=\r\n"
                                         "SearchEngine01=http://a/\r\n"
                                         "Third=http://c/\r\n"
                                         "[UseSearchEngine]\r\n"
                                         "0=1\r\n"
                                         "2=7\r\n"
                                         "[Search]\r\n"
                                         "UserSearchEngine=1\r\n");
    const Settings s = readSettings(setup);
    const QList<Engine> expected{{"SearchEngine02", true}, {"SearchEngine01", false}, {"Third", true}};
    EXPECT_EQ(s.engines, expected);
    EXPECT_TRUE(s.webDictionariesOn);
}

TEST(WebSearchSettings, MissingFileMeansNoEnginesAndOff)
{
    test::TempDir dir;
    // A missing file is no error; the result is just empty and off.
    const Settings s = readSettings(IniFile(dir.file("Setup.ini")));
    EXPECT_TRUE(s.engines.isEmpty());
    EXPECT_FALSE(s.webDictionariesOn);
}

TEST(WebSearchSettings, WritingStoresOnesAndZerosThatReadBack)
{
    test::TempDir dir;
    IniFile setup = makeSetup(dir, "[SearchEngine]\r\nSearchEngine01=x\r\nSearchEngine02=y\r\n"
                                   "[UseSearchEngine]\r\n0=1\r\n1=1\r\n");
    Settings s = readSettings(setup);
    s.engines[0].used = false;
    s.webDictionariesOn = true;
    // One call stores both the ticks and the on flag with a single save.
    writeSettings(setup, s);
    EXPECT_EQ(setup.saveCount(), 1);

    EXPECT_EQ(setup.readString("UseSearchEngine", "0", "?"), "0");
    EXPECT_EQ(setup.readString("UseSearchEngine", "1", "?"), "1");
    EXPECT_EQ(setup.readString("Search", "UserSearchEngine", "?"), "1");
    // A fresh IniFile re-reads the disk, which proves the values were saved and not just held in
    // memory.
    const Settings back = readSettings(IniFile(dir.file("Setup.ini")));
    EXPECT_EQ(back.engines, s.engines);
    EXPECT_TRUE(back.webDictionariesOn);
}

TEST(WebSearchAddress, WordIsPercentEncoded)
{
    // Spaces, the query and path characters &, =, #, ?, / and % itself are encoded. Non-ASCII
    // characters become their UTF-8 bytes, while letters and dots stay as they are.
    const struct {
        const char *word;
        const char *address;
    } cases[] = {
        {"apple", "http://d/q=apple"},
        {"take off", "http://d/q=take%20off"},
        // Characters that would otherwise end the word or change the query.
        {"a&lang=fr#top?x=1", "http://d/q=a%26lang%3Dfr%23top%3Fx%3D1"},
        {"../../admin", "http://d/q=..%2F..%2Fadmin"},
        {"100%", "http://d/q=100%25"},
        {"你好", "http://d/q=%E4%BD%A0%E5%A5%BD"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(engineAddress("http://d/q=", QString::fromUtf8(c.word)), c.address) << c.word;
}

TEST(WebSearchAddress, PrefixComesFromTheNumberedKeys)
{
    test::TempDir dir;
    const IniFile setup = makeSetup(dir, "[SearchEngine]\r\n"
                                         "Other=http://other/\r\n"
                                         "SearchEngine01=https://one.example/dictionary/\r\n");
    // Index 0 reads key SearchEngine01, regardless of the other keys in the section, and the word
    // is appended encoded after that value.
    EXPECT_EQ(engineAddress(setup, 0, "a b"), "https://one.example/dictionary/a%20b");
    // A missing or empty key leaves the word alone.
    EXPECT_EQ(engineAddress(setup, 1, "a b"), "a%20b");
    EXPECT_EQ(engineAddress(setup, 2, "a b"), "");
    EXPECT_EQ(engineKey(1), "SearchEngine02");
}

TEST(WebSearchFolders, PathAndFolderValuesAreGluedAfterTheAppPath)
{
    test::TempDir dir;
    // The keys are written in lower case and still found. local is empty, so the Local folder is
    // just the path value.
    const IniFile setup = makeSetup(dir, "[Search]\r\npath=Search\r\nlocal=\r\n"
                                         "Search01=\\Web1\r\nSearch02=\\Web2\r\n");
    // The folder values already start with a backslash and are appended as they are.
    EXPECT_EQ(savedPageFolder("/app", setup, SavedPages::Local), "/app\\Search");
    EXPECT_EQ(savedPageFolder("/app", setup, SavedPages::Engine1), "/app\\Search\\Web1");
    EXPECT_EQ(savedPageFolder("/app", setup, SavedPages::Engine2), "/app\\Search\\Web2");
    // The file name is the folder, a backslash, the word and ".html".
    EXPECT_EQ(savedPageFile("/app\\Search", "apple"), "/app\\Search\\apple.html");

    const IniFile empty(dir.file("none.ini"));
    // With no file, only the application path and a trailing backslash remain.
    EXPECT_EQ(savedPageFolder("/app", empty, SavedPages::Engine2), "/app\\");
}

TEST(WebSearchFolders, OnlySingleFileNamesArePageNames)
{
    // A name is valid when it is non-empty, is not . or .., has no slash, backslash or control
    // character, and stays within 255 UTF-8 bytes once ".html" is added. 250 ASCII letters make
    // 255 bytes, while 85 three-byte characters make 260.
    const struct {
        QString word;
        bool valid;
    } cases[] = {
        {"apple", true},
        {"take off", true},
        {"word ", true},
        {"a.b", true},
        {"...", true},
        {"你好", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a/b", false},
        {"a\\b", false},
        {"\\", false},
        {"tab\there", false},
        {QString("nul") + QChar(0) + "x", false},
        {QString(QChar(0x7f)), false},
        {QString(250, 'a'), true},
        {QString(251, 'a'), false},
        // 85 three-byte characters: 255 bytes before ".html".
        {QString(85, QChar(0x4f60)), false},
        {QString(83, QChar(0x4f60)), true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(isValidPageName(c.word), c.valid) << c.word.toStdString();
        // savedPageFile returns an empty path exactly for the invalid names.
        EXPECT_EQ(savedPageFile("/f", c.word).isEmpty(), !c.valid) << c.word.toStdString();
    }
}

TEST(WebSearchCache, CachedPageIsTheSavedLocalPage)
{
    test::TempDir dir;
    const IniFile setup = makeSetup(dir, "[Search]\r\npath=Search\r\nlocal=\\Local\r\n");
    dir.write("Search/Local/apple.html", "<html>apple</html>");
    dir.write("Search/x.html", "outside");
    dir.write("Search/Local/a/b.html", "nested");

    // The page is looked up in the Local folder under the Search path, and the full path is
    // returned.
    EXPECT_EQ(cachedPage(dir.path(), setup, "apple"), dir.file("Search/Local/apple.html"));
    EXPECT_EQ(cachedPage(dir.path(), setup, "pear"), "");
    // Names with parent or folder parts are refused even though such files exist.
    EXPECT_EQ(cachedPage(dir.path(), setup, "../x"), "");
    EXPECT_EQ(cachedPage(dir.path(), setup, "a/b"), "");
    EXPECT_EQ(cachedPage(dir.path(), setup, "a\\b"), "");
}

TEST(WebSearchCache, AFolderNamedLikeThePageIsNoCache)
{
    test::TempDir dir;
    const IniFile setup = makeSetup(dir, "[Search]\r\npath=Search\r\n");
    // A folder that carries the page's name is not taken as a cached page.
    QDir().mkpath(dir.file("Search/apple.html"));
    EXPECT_EQ(cachedPage(dir.path(), setup, "apple"), "");
}

TEST(WebSearchSaving, FolderIsCreatedOneLevelOnly)
{
    test::TempDir dir;
    // A backslash path is accepted. The returned path names a real folder, and calling again on it
    // returns the same path.
    const QString made = ensureFolder(dir.path() + "\\Search");
    EXPECT_TRUE(QFileInfo(made).isDir());
    EXPECT_EQ(ensureFolder(dir.path() + "\\Search"), made);

    try {
        ensureFolder(dir.path() + "\\Deep\\Web1");
        FAIL() << "a folder two levels down was created";
    } catch (const TarvelError &e) {
        // The error text shows the path with forward slashes, and nothing is created on the way.
        EXPECT_EQ(e.text(), "Cannot create folder of " + dir.path() + "/Deep/Web1");
    }
    EXPECT_FALSE(dir.exists("Deep"));

    dir.write("File", "x");
    // A file in the way is an error, not a folder.
    EXPECT_THROW(ensureFolder(dir.path() + "\\File"), TarvelError);
}

TEST(WebSearchSaving, FailedLoadsAndBrowserErrorPagesAreNotSaved)
{
    // A document is savable only when it loaded and is not one of the two browser error pages.
    // Those names are compared with letter case, and the local temporary result page is savable.
    const struct {
        const char *address;
        bool ok;
        bool savable;
    } cases[] = {
        {"http://d/apple", true, true},
        {"file:///app/Search/~$tmpSearchResult.htm", true, true},
        {"http://d/apple", false, false},
        {"res://ieframe.dll/dnserror.htm#http://d/", true, false},
        {"res://ieframe.dll/navcancl.htm", true, false},
        // Letter case counts in the error page names.
        {"res://ieframe.dll/DNSERROR.HTM", true, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isSavableDocument(c.address, c.ok), c.savable) << c.address << ' ' << c.ok;
}
