// The lookup page's browsers on the real web engine, against a web server
// run by the test on the loopback interface.
#include "core/base/AppContext.h"
#include "support/TempDir.h"
#include "ui/support/FakeAsker.h"
#include "ui/lookup/SearchPanel.h"
#include "ui/platform/LocalPageBrowser.h"
#include "ui/lookup/WebSearchController.h"
#include "ui/lookup/WebSearchTab.h"

#include <QDir>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// The timeout is 30 seconds in milliseconds, because every wait here depends on the real web
// engine loading and saving pages.
constexpr int kTimeout = 30000;

// Answers every GET with a small page naming the requested path, and records
// the paths.
class PageServer : public QObject {
public:
    // Listens on a free loopback port chosen by the system. Each accepted socket is parented to
    // the server so it is deleted with it, and readyRead can fire several times for one request.
    PageServer()
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            }
        });
    }

    // The URL prefix uses the port that was actually bound, so tests build their engine addresses
    // from it.
    QString base() const { return QString("http://127.0.0.1:%1").arg(server.serverPort()); }
    // Tests compare the saved files against this same text to show that the served page was stored
    // unchanged.
    static QByteArray body(const QByteArray &path)
    {
        return "<html><head><meta charset=\"utf-8\"><title>served</title></head><body>page " + path
               + "</body></html>";
    }

    QTcpServer server;
    QList<QByteArray> paths;

private:
    // Accumulates data until the blank line that ends the headers. The request line "GET /path
    // HTTP/1.1" split on spaces gives the path at index 1, and value(1) gives an empty path if
    // that part is missing.
    void serve(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QByteArray path = buffer.left(buffer.indexOf("\r\n")).split(' ').value(1);
        paths.append(path);
        // Favicon requests are still recorded in paths, but they get a 404 with an empty body, so
        // no page text is served for them.
        const bool found = !path.startsWith("/favicon");
        const QByteArray content = found ? body(path) : QByteArray();
        socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n")
                      + QByteArray("Content-Type: text/html; charset=utf-8\r\nConnection: close\r\n")
                      + "Content-Length: " + QByteArray::number(content.size()) + "\r\n\r\n" + content);
        // The Connection: close header and the disconnect make each request use its own
        // connection, so its buffer can be dropped straight away.
        socket->disconnectFromHost();
        m_buffers.remove(socket);
    }

    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// A port nobody listens on.
quint16 closedPort()
{
    // The probe takes a free port and releases it when it goes out of scope on return, so a
    // connection to that port is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

struct EngineFixture : ::testing::Test {
    test::TempDir dir;
    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    PageServer server;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<WebSearchTab> tab;
    std::unique_ptr<SearchPanel> panel;
    std::unique_ptr<WebSearchController> controller;

    // Both engine prefixes are ticked and web search is turned on. Search01 and Search02 name the
    // Web1 and Web2 folders under Search, where the pages are saved.
    void start(const QString &firstEngine, const QString &secondEngine)
    {
        dir.write("Setup.ini", ("[SearchEngine]\r\nSearchEngine01=" + firstEngine + "\r\nSearchEngine02="
                                + secondEngine
                                + "\r\n[UseSearchEngine]\r\n0=1\r\n1=1\r\n"
                                  "[Search]\r\nUserSearchEngine=1\r\npath=Search\r\nlocal=\r\n"
                                  "Search01=\\Web1\r\nSearch02=\\Web2\r\n")
                                   .toUtf8());
        // Only the Search folder is created here; the engine subfolders must be created by the
        // saving code itself.
        QDir().mkpath(dir.file("Search"));
        ctx = std::make_unique<AppContext>(dir.path());
        tab = std::make_unique<WebSearchTab>(*ctx, *asker);
        tab->loadSettings();
        panel = std::make_unique<SearchPanel>(*ctx, *asker);
        panel->resize(400, 300);
        panel->show();
        // The controller is built last because it holds references to the context, the tab and the
        // panel.
        controller = std::make_unique<WebSearchController>(*ctx, *tab, *panel);
    }

    // Looks word up on both engines and waits until both pages are saved.
    bool lookUpAndWaitForSaves(const QString &word)
    {
        controller->navigateEngines(word);
        // The spies are attached only after navigateEngines, because browsers 2 and 3 come into
        // existence when they are first sent a page. Saving happens later in the event loop, so no
        // signal is missed.
        QSignalSpy first(panel->existingBrowser(2), &WebBrowser::documentSaved);
        QSignalSpy second(panel->existingBrowser(3), &WebBrowser::documentSaved);
        // qWaitFor keeps the event loop running until both spies have counted a save, or the
        // timeout ends, in which case it returns false.
        return QTest::qWaitFor([&] { return first.count() > 0 && second.count() > 0; }, kTimeout);
    }

    QStringList filesIn(const QString &relative) const
    {
        // Hidden files are listed too, so a leftover temporary file would be counted even if its
        // name marks it hidden.
        return QDir(dir.file(relative)).entryList(QDir::Files | QDir::Hidden);
    }
};

} // namespace

TEST_F(EngineFixture, EnginePagesOpenTheEncodedWordAndAreSavedInTheirFolders)
{
    // The first engine adds the word as a path segment and the second adds it as a query value.
    start(server.base() + "/dictionary/", server.base() + "/search?q=");
    ASSERT_TRUE(lookUpAndWaitForSaves("take off"));

    // The space reaches the server as %20 in both forms of address.
    EXPECT_TRUE(server.paths.contains("/dictionary/take%20off"));
    EXPECT_TRUE(server.paths.contains("/search?q=take%20off"));
    // The file name keeps the word as it was typed, including the space, while the saved content
    // names the encoded path.
    EXPECT_EQ(dir.read("Search/Web1/take off.html"), PageServer::body("/dictionary/take%20off"));
    EXPECT_EQ(dir.read("Search/Web2/take off.html"), PageServer::body("/search?q=take%20off"));
    // No temporary file is left behind.
    EXPECT_EQ(filesIn("Search/Web1"), QStringList{"take off.html"});
    EXPECT_TRUE(asker->errors.isEmpty());
}

TEST_F(EngineFixture, AWordThatWouldChangeTheQueryStaysInsideIt)
{
    start(server.base() + "/dictionary/", server.base() + "/search?q=");
    ASSERT_TRUE(lookUpAndWaitForSaves("a&lang=fr#x"));
    // The characters &, = and # are percent-encoded, so they stay inside the q value instead of
    // adding a parameter or a fragment.
    EXPECT_TRUE(server.paths.contains("/search?q=a%26lang%3Dfr%23x"));
    EXPECT_TRUE(server.paths.contains("/dictionary/a%26lang%3Dfr%23x"));
}

TEST_F(EngineFixture, AFailedNavigationLeavesTheEarlierCopy)
{
    // The first engine points at a closed port, so its navigation fails while the second engine
    // still loads normally.
    start(QString("http://127.0.0.1:%1/dictionary/").arg(closedPort()), server.base() + "/search?q=");
    dir.write("Search/Web1/pear.html", "earlier copy");
    controller->navigateEngines("pear");
    QSignalSpy done(panel->existingBrowser(2), &WebBrowser::documentComplete);
    QSignalSpy savedSecond(panel->existingBrowser(3), &WebBrowser::documentSaved);
    ASSERT_TRUE(done.wait(kTimeout));
    // The first argument of documentComplete is false, which reports that the load failed.
    EXPECT_FALSE(done.at(0).at(0).toBool());
    // The working engine's save has been through the same event loop since.
    ASSERT_TRUE(savedSecond.count() > 0 || savedSecond.wait(kTimeout));
    // The short extra wait gives any late save from the failed browser time to show up before the
    // files are checked.
    QTest::qWait(200);

    EXPECT_EQ(dir.read("Search/Web1/pear.html"), "earlier copy");
    // The only file is the earlier copy, so no temporary file or partial page is left next to it.
    EXPECT_EQ(filesIn("Search/Web1"), QStringList{"pear.html"});
    EXPECT_TRUE(dir.exists("Search/Web2/pear.html"));
}

TEST_F(EngineFixture, HostileWordsSaveNothingOutsideTheFolder)
{
    start(server.base() + "/dictionary/", server.base() + "/search?q=");
    // Both words contain a slash, and one of them also climbs a folder with "..".
    for (const QString word : {"../x", "a/b"}) {
        SCOPED_TRACE(word.toStdString());
        controller->navigateEngines(word);
        QSignalSpy done(panel->existingBrowser(2), &WebBrowser::documentComplete);
        // Each word waits until browser 2 reports completion, so the two navigations do not
        // overlap.
        ASSERT_TRUE(done.wait(kTimeout));
    }
    QTest::qWait(300);

    // The server still receives the words, with the slash encoded as %2F, but nothing is written
    // for them.
    EXPECT_TRUE(server.paths.contains("/dictionary/..%2Fx"));
    EXPECT_TRUE(server.paths.contains("/dictionary/a%2Fb"));
    EXPECT_TRUE(filesIn("Search/Web1").isEmpty());
    // entryList with QDir::Files ignores the Web folders themselves, so this checks that no page
    // was saved directly in Search.
    EXPECT_TRUE(filesIn("Search").isEmpty());
    EXPECT_FALSE(dir.exists("Search/x.html"));
    EXPECT_FALSE(dir.exists("x.html"));
    EXPECT_FALSE(dir.exists("Search/Web1/a"));
}

TEST_F(EngineFixture, TheSavedResultPageIsShownAsTheCacheNextTime)
{
    start(server.base() + "/dictionary/", server.base() + "/search?q=");
    // The local page may neither run scripts nor reach the network.
    const QByteArray result = "<html><head><title>local</title></head><body>apple result"
                              "<img src=\"" + server.base().toUtf8() + "/beacon.gif\">"
                              "<script>document.title = 'scripted';</script></body></html>";
    // This is the temporary result page that the local browser is sent to, and it is saved as the
    // word's page once loaded.
    dir.write("Search/~$tmpSearchResult.htm", result);
    panel->setLookupWord("apple");
    // Before anything has been saved, the word has no cached page and an empty string is returned.
    EXPECT_EQ(controller->cachedPage("apple"), "");

    // The engine tab is shown first, so the test can see showLocalPage switch the panel back to
    // the local page.
    panel->showPage(SearchPanel::Engine1Page);
    // The path uses backslash separators, and the page must still be found and loaded.
    controller->showLocalPage(dir.path() + "\\Search\\~$tmpSearchResult.htm");
    auto *local = qobject_cast<LocalPageBrowser *>(panel->existingBrowser(1));
    ASSERT_NE(local, nullptr);
    QSignalSpy saved(local, &WebBrowser::documentSaved);
    ASSERT_TRUE(saved.wait(kTimeout));
    EXPECT_EQ(panel->currentIndex(), SearchPanel::LocalPage);
    EXPECT_EQ(dir.read("Search/apple.html"), result);
    // The title stays "local", which shows that the page's script did not run.
    EXPECT_EQ(local->view()->documentTitle().toStdString(), "local");
    EXPECT_TRUE(local->view()->toPlainText().contains("apple result"));
    // The beacon image was never requested, which shows that the local page made no network
    // request.
    EXPECT_FALSE(server.paths.contains("/beacon.gif")) << server.paths.join(" ").constData();

    // Next lookup of the word: the cached page is there and is shown (and,
    // once loaded, saved over itself unchanged).
    const QString cached = controller->cachedPage("apple");
    // Once Search/apple.html exists, cachedPage returns its full path.
    ASSERT_EQ(cached, dir.file("Search/apple.html"));
    controller->showLocalPage(cached);
    ASSERT_TRUE(saved.wait(kTimeout));
    // The browser is now on the cached file itself rather than on the temporary result page.
    EXPECT_EQ(local->url(), QUrl::fromLocalFile(cached));
    EXPECT_EQ(dir.read("Search/apple.html"), result);
}
