/*
 * Checks where each result browser of SearchPanel saves its loaded page, and when it saves
 * nothing. The fake browsers come from test::FakeBrowsers; they record visited URLs and saved
 * paths, and report a load only when finish() is called. Browser 1 shows local pages and saves to
 * the Search folder itself, while browsers 2 and 3 save into the Search01 and Search02 subfolders
 * under the word they were sent for. Failed loads, error pages, notices, words that are not a
 * single file name, and folders that cannot be made all lead to no save.
 */
#include "core/base/AppContext.h"
#include "support/TempDir.h"
#include "ui/support/FakeAsker.h"
#include "ui/support/FakeWebBrowser.h"
#include "ui/lookup/SearchPanel.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// The result tabs on fake browsers.
struct SavingFixture : ::testing::Test {
    test::TempDir dir;
    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    test::FakeBrowsers browsers;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<SearchPanel> panel;

    // By default the local folder key is empty and the two engine folders are Web1 and Web2 under
    // Search.
    void start(const QByteArray &search = "[Search]\r\npath=Search\r\nlocal=\r\n"
                                          "Search01=\\Web1\r\nSearch02=\\Web2\r\n")
    {
        dir.write("Setup.ini", search);
        QDir().mkpath(dir.file("Search"));
        ctx = std::make_unique<AppContext>(dir.path());
        // The fake factory makes the panel create fake browsers instead of real web views.
        panel = std::make_unique<SearchPanel>(*ctx, *asker, browsers.factory());
    }

    // Sends browser n to url for word, as a lookup does.
    test::FakeWebBrowser *load(int n, const QString &url, const QString &word = "apple")
    {
        // The word is set before the browser is sent, because a browser saves under the word of
        // the lookup that sent it.
        panel->setLookupWord(word);
        // Browser 1 is reached through showLocalPage with a local file path, while browsers 2 and
        // 3 are sent to web addresses.
        if (n == 1)
            panel->showLocalPage(QUrl(url).toLocalFile());
        else
            panel->navigateToAddress(n, url);
        return static_cast<test::FakeWebBrowser *>(panel->existingBrowser(n));
    }
};

} // namespace

TEST_F(SavingFixture, EachBrowserSavesUnderTheWordItWasSentForInItsOwnFolder)
{
    start();
    auto *local = load(1, "file:///x/Search/~$tmpSearchResult.htm");
    auto *first = load(2, "http://one.test/d/apple");
    auto *second = load(3, "http://two.test/?q=apple");
    // Another lookup starts before the pages have loaded: on the second
    // engine only, so the others still carry apple's pages.
    load(3, "http://two.test/?q=pear", "pear");
    // Every browser finishes only after the pear lookup, so browser 3 saves under pear while
    // browsers 1 and 2 keep apple.
    local->finish(true);
    first->finish(true);
    second->finish(true);

    EXPECT_EQ(local->kind, BrowserKind::LocalPages);
    EXPECT_EQ(local->saved, QStringList{dir.file("Search/apple.html")});
    EXPECT_EQ(first->saved, QStringList{dir.file("Search/Web1/apple.html")});
    EXPECT_EQ(second->saved, QStringList{dir.file("Search/Web2/pear.html")});
    // The Web1 folder did not exist before, so the save itself created it.
    EXPECT_TRUE(QFileInfo(dir.file("Search/Web1")).isDir());
    EXPECT_TRUE(asker->errors.isEmpty());
}

TEST_F(SavingFixture, ANoticeIsNeitherSavedNorACachedPage)
{
    start();
    panel->setLookupWord("zzz");
    panel->showNotice("<p>not found</p>");
    auto *b = static_cast<test::FakeWebBrowser *>(panel->existingBrowser(1));
    ASSERT_NE(b, nullptr);
    // The notice is loaded as a data: URL, and such pages are neither saved nor offered as cached
    // pages.
    EXPECT_EQ(b->url().scheme(), "data");
    EXPECT_EQ(panel->currentIndex(), SearchPanel::LocalPage);
    b->finish(true);
    EXPECT_TRUE(b->saved.isEmpty());
    EXPECT_EQ(panel->cachedPage("zzz"), "");
}

TEST_F(SavingFixture, FailedLoadsAndErrorPagesSaveNothing)
{
    start();
    auto *b = load(2, "http://one.test/d/apple");
    b->finish(false);
    b->navigate(QUrl("res://ieframe.dll/dnserror.htm#http://one.test/"));
    b->finish(true);
    b->navigate(QUrl("res://ieframe.dll/navcancl.htm"));
    b->finish(true);
    EXPECT_TRUE(b->saved.isEmpty());

    // A later good load is saved again.
    b->navigate(QUrl("http://one.test/d/apple"));
    b->finish(true);
    // Exactly one save follows the good load, so the earlier rejected loads left no pending save
    // behind.
    EXPECT_EQ(b->saved.size(), 1);

    // Browsers that do not exist save nothing.
    panel->saveBrowserDocument(3, dir.file("Search/x.html"));
    panel->saveBrowserDocument(7, dir.file("Search/x.html"));
    EXPECT_EQ(panel->existingBrowser(3), nullptr);
}

TEST_F(SavingFixture, WordsThatAreNoSingleFileNameSaveNothing)
{
    start();
    test::FakeWebBrowser *b = nullptr;
    // The same browser 2 is reused for each word, so its saved list collects anything any of these
    // words might have produced.
    for (const QString word : {"../x", "a/b", "a\\b", "..", "", "tab\tword"}) {
        b = load(2, "http://one.test/d/x", word);
        b->finish(true);
    }
    EXPECT_TRUE(b->saved.isEmpty()) << b->saved.join(", ").toStdString();
    EXPECT_TRUE(asker->errors.isEmpty());
}

TEST_F(SavingFixture, AFolderThatCannotBeMadeIsReportedAndNothingSaved)
{
    // Search01 names a nested folder under Deep, which does not exist, so creating the folder
    // fails.
    start("[Search]\r\npath=Search\r\nSearch01=\\Deep\\Web1\r\n");
    auto *b = load(2, "http://one.test/d/apple");
    b->finish(true);
    EXPECT_TRUE(b->saved.isEmpty());
    EXPECT_EQ(asker->errors, QStringList{"Cannot create folder of " + dir.file("Search/Deep/Web1")});
    // Deep is not left behind by the failed attempt.
    EXPECT_FALSE(dir.exists("Search/Deep"));
}


TEST_F(SavingFixture, TheSavedLocalPageIsTheCachedPageShownNextTime)
{
    start();
    EXPECT_EQ(panel->cachedPage("apple"), "");
    dir.write("Search/apple.html", "<html>apple</html>");
    const QString cached = panel->cachedPage("apple");
    EXPECT_EQ(cached, dir.file("Search/apple.html"));

    panel->showPage(SearchPanel::Engine1Page);
    panel->showLocalPage(cached);
    auto *b = static_cast<test::FakeWebBrowser *>(panel->existingBrowser(1));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->visited, QList<QUrl>{QUrl::fromLocalFile(cached)});
    EXPECT_EQ(panel->currentIndex(), SearchPanel::LocalPage);
    // A word containing "../" gets no cached page, even though the path it makes would lead to the
    // existing apple.html.
    EXPECT_EQ(panel->cachedPage("../Search/apple"), "");
}
