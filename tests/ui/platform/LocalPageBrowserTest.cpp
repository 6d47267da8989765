/*
 * Tests LocalPageBrowser, a WebBrowser that shows pages in a QTextBrowser view without a web
 * engine. The fixture writes a GBK page, the picture it names and the target of its local link
 * into a fresh temporary folder. Each test loads through navigate and waits for documentComplete,
 * whose first argument is the load's success. The tests cover charset decoding, labels generated
 * from :before rules, data addresses, word links on notice pages, byte-exact saving, warm-up,
 * keeping pictures and links inside the page's folders, and showing a page from memory; two tests
 * build a SearchPanel over an AppContext to check how the panel uses this browser.
 */
#include "core/base/AppContext.h"
#include "support/Deadline.h"
#include "support/TempDir.h"
#include "ui/support/FakeAsker.h"
#include "core/lookup/ResultPage.h"
#include "ui/platform/LocalPageBrowser.h"
#include "ui/lookup/SearchPanel.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextDocument>

#include "ui/support/FakeWebBrowser.h"

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// "类比" and "减轻" in code page 936.
const QByteArray kLeibiGbk = "\xC0\xE0\xB1\xC8";
const QByteArray kJianQingGbk = "\xBC\xF5\xC7\xE1";

// The page combines a charset meta tag, a :before rule whose content is GBK text, a picture
// relative to the page, one local and one web link, and CRLF line ends; the save test compares the
// saved file byte for byte with this function's result.
QByteArray gbkPage()
{
    return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">\r\n"
           "<style type=\"text/css\">\r\n.LeibiENU { color: #6a4c93; }\r\n"
           ".LeibiENU:before { content: \"" + kLeibiGbk + ": \"; color: #999; }\r\n</style></head>\r\n"
           "<body><p class=MsoNormal><img src=\"Images/light.gif\" width=\"9\" height=\"10\">abate "
           + kJianQingGbk + "</p>\r\n<p><span class=\"LeibiENU\">abate : storm</span></p>\r\n"
           "<p><a href=\"other.htm\">other</a> <a href=\"http://example.com/\">web</a></p></body></html>\r\n";
}

// A 1x1 GIF.
const QByteArray kGif = QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7");

struct LocalPageFixture : ::testing::Test {
    test::TempDir dir;

    void SetUp() override
    {
        dir.write("Search/page.htm", gbkPage());
        dir.write("Search/Images/light.gif", kGif);
        dir.write("Search/other.htm", "<html><body><p>second page</p></body></html>");
    }

    // Loads url and waits for the end of the load; returns its ok.
    static bool load(LocalPageBrowser &b, const QUrl &url)
    {
        // The spy is attached before navigate, so a load that finishes inside navigate itself is
        // still recorded.
        QSignalSpy done(&b, &WebBrowser::documentComplete);
        b.navigate(url);
        EXPECT_TRUE(done.wait(2000));
        // If nothing arrived within two seconds, the failed expectation above is reported and
        // false is returned instead of reading an empty spy; only the first emission's first
        // argument counts.
        return !done.isEmpty() && done.first().first().toBool();
    }
};

} // namespace

TEST_F(LocalPageFixture, ShowsAGbkPageWithItsPicturesAndGeneratedLabels)
{
    LocalPageBrowser b;
    const QUrl url = QUrl::fromLocalFile(dir.file("Search/page.htm"));
    EXPECT_TRUE(load(b, url));
    EXPECT_EQ(b.url(), url);
    const QString text = b.view()->toPlainText();
    // These characters appear only if the bytes were decoded with the charset the meta tag names.
    EXPECT_TRUE(text.contains(QStringLiteral(u"abate 减轻"))) << text.toStdString();
    // The style sheet's generated label, before the element's own text.
    EXPECT_TRUE(text.contains(QStringLiteral(u"类比: abate : storm"))) << text.toStdString();
    // The picture is read relative to the page.
    const QVariant picture = b.view()->document()->resource(
        QTextDocument::ImageResource, QUrl::fromLocalFile(dir.file("Search/Images/light.gif")));
    // The lookup uses the absolute file URL, so a valid resource shows that the relative src was
    // resolved against the page's own folder.
    EXPECT_TRUE(picture.isValid());
}

TEST_F(LocalPageFixture, ReadsNothingButLocalPagesAndFollowsOnlyLocalLinks)
{
    LocalPageBrowser b;
    const QUrl web(QStringLiteral("http://127.0.0.1:9/x.htm"));
    // A web address is never fetched: the load reports failure, yet url() still holds the address
    // that was asked for.
    EXPECT_FALSE(load(b, web));
    EXPECT_EQ(b.url(), web);
    EXPECT_FALSE(load(b, QUrl::fromLocalFile(dir.file("Search/missing.htm"))));

    EXPECT_TRUE(load(b, QUrl::fromLocalFile(dir.file("Search/page.htm"))));
    QSignalSpy done(&b, &WebBrowser::documentComplete);
    // The signal is emitted on the view directly, as a click would emit it; the web link causes no
    // load within 200 ms and url() stays on the page.
    Q_EMIT b.view()->anchorClicked(QUrl(QStringLiteral("http://example.com/")));
    EXPECT_FALSE(done.wait(200));
    EXPECT_EQ(b.url(), QUrl::fromLocalFile(dir.file("Search/page.htm")));
    // A relative link is resolved against the current page's folder and loaded.
    Q_EMIT b.view()->anchorClicked(QUrl(QStringLiteral("other.htm")));
    EXPECT_TRUE(done.wait(2000));
    EXPECT_EQ(b.url(), QUrl::fromLocalFile(dir.file("Search/other.htm")));
    EXPECT_TRUE(b.view()->toPlainText().contains("second page"));
}

TEST_F(LocalPageFixture, ShowsADataAddress)
{
    LocalPageBrowser b;
    const QString html = QStringLiteral(u"<html><head><meta charset=\"utf-8\"></head><body><p>没有找到 <b>x</b></p></body></html>");
    // The page's UTF-8 bytes travel base64-encoded, so the meta charset and the charset in the
    // address agree.
    EXPECT_TRUE(load(b, QUrl(QStringLiteral("data:text/html;charset=UTF-8;base64,")
                             + QString::fromLatin1(html.toUtf8().toBase64()))));
    EXPECT_TRUE(b.view()->toPlainText().contains(QStringLiteral(u"没有找到 x")));
}

TEST_F(LocalPageFixture, ALookupLinkOnANoticeAsksForItsWordAndLeavesThePage)
{
    LocalPageBrowser b;
    // The second suggestion holds an apostrophe, a hash and a question mark, and the signal must
    // still deliver it exactly as given.
    const QString html = resultpage::noticePage("Not found: %s", "a bti", "Did you mean:", {"a bit", "it's #1?"});
    const QUrl notice(QStringLiteral("data:text/html;charset=UTF-8;base64,") + QString::fromLatin1(html.toUtf8().toBase64()));
    ASSERT_TRUE(load(b, notice));
    QSignalSpy asked(&b, &WebBrowser::wordLinkActivated);
    QSignalSpy loads(&b, &WebBrowser::documentComplete);
    // The links as the page has them, clicked.
    QTextDocument doc;
    // The hrefs are read from a separate parse of the same HTML, so the test clicks exactly the
    // links the page holds without depending on their form.
    doc.setHtml(html);
    QStringList hrefs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            // A link split over several fragments is collected only once.
            if (!href.isEmpty() && !hrefs.contains(href))
                hrefs.append(href);
        }
    }
    ASSERT_EQ(hrefs.size(), 2);
    for (const QString &href : hrefs)
        Q_EMIT b.view()->anchorClicked(QUrl(href));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0][0].toString(), "a bit");
    EXPECT_EQ(asked[1][0].toString(), "it's #1?");
    EXPECT_EQ(b.url(), notice);
    // Each word link emits wordLinkActivated with its suggestion, starts no load and leaves url()
    // on the notice.
    EXPECT_TRUE(loads.isEmpty());
}

TEST_F(LocalPageFixture, SavesTheBytesAsReadReplacingTheFileWhole)
{
    LocalPageBrowser b;
    ASSERT_TRUE(load(b, QUrl::fromLocalFile(dir.file("Search/page.htm"))));
    // A file with other content is written first, so the check below shows the save replaces it
    // rather than appending.
    dir.write("Web/abate.html", "old");
    QSignalSpy saved(&b, &WebBrowser::documentSaved);
    b.saveDocument(dir.file("Web/abate.html"));
    ASSERT_TRUE(saved.wait(2000));
    EXPECT_EQ(saved.first().at(0).toString(), dir.file("Web/abate.html"));
    EXPECT_TRUE(saved.first().at(1).toBool());
    // The saved bytes equal the bytes read, GBK and CRLF included, not the view's re-encoded text.
    EXPECT_EQ(dir.read("Web/abate.html"), gbkPage());
    // Hidden files are listed too, so any leftover temporary file beside the target would make
    // this fail.
    EXPECT_EQ(QDir(dir.file("Web")).entryList(QDir::Files | QDir::Hidden), QStringList{"abate.html"});

    // A folder that does not exist makes the same signal report failure in its second argument.
    b.saveDocument(dir.file("no-such-folder/abate.html"));
    ASSERT_TRUE(saved.wait(2000));
    EXPECT_FALSE(saved.last().at(1).toBool());
}

TEST(LocalPageGeneratedContent, PutsEachBeforeRuleIntoTheElementsOfItsClass)
{
    const struct {
        const char *html;
        const char *expected;
    } cases[] = {
        // No rule: the page as it is.
        {"<style>.A{color:red}</style><body><p class=A>x</p>", "<style>.A{color:red}</style><body><p class=A>x</p>"},
        // Quoted and unquoted class values, one of several classes, single quotes.
        {"<style>.T:before { content: 'S: '; color: #999; }</style><body><span class=\"x T\">a</span><p class=T>b</p>"
         "<p class=\"TT\">c</p>",
         "<style>.T:before { content: 'S: '; color: #999; }</style><body><span class=\"x T\">"
         "<span style=\"color: #999;\">S: </span>a</span><p class=T><span style=\"color: #999;\">S: </span>b</p>"
         "<p class=\"TT\">c</p>"},
        // The label is text, never markup.
        {"<style>span.L::before{content:\"<b>\"}</style><body><span class='L'>a</span>",
         "<style>span.L::before{content:\"<b>\"}</style><body><span class='L'><span style=\"\">&lt;b&gt;</span>a</span>"},
    };
    // The output must match exactly: class "TT" does not match rule .T, a match may be one of
    // several classes, and the third case shows the label escaped and an empty style when the rule
    // declares nothing but content.
    for (const auto &c : cases)
        EXPECT_EQ(LocalPageBrowser::withGeneratedContent(QString::fromUtf8(c.html)), QString::fromUtf8(c.expected))
            << c.html;
}

TEST(LocalPageDecoding, FollowsTheCharsetOfThePage)
{
    // A page naming gb2312 still decodes the GBK bytes; the second page names utf-8 without
    // quotes.
    EXPECT_EQ(LocalPageBrowser::decodePage("<meta charset=\"gb2312\">" + kJianQingGbk),
              QStringLiteral(u"<meta charset=\"gb2312\">减轻"));
    EXPECT_EQ(LocalPageBrowser::decodePage(QStringLiteral(u"<meta charset=utf-8>减轻").toUtf8()),
              QStringLiteral(u"<meta charset=utf-8>减轻"));
}

// The result page needs no web engine: a lookup that shows it makes none.
TEST(LocalPageInPanel, TheLocalPageStartsNoWebEngine)
{
    test::TempDir dir;
    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    // The setup file points the Search path at a folder relative to the working folder.
    dir.write("Setup.ini", "[Search]\r\npath=Search\r\n");
    dir.write("Search/page.htm", "<html><body><p>local</p></body></html>");
    AppContext ctx(dir.path());
    SearchPanel panel(ctx, *asker);
    panel.showLocalPage(dir.file("Search/page.htm"));
    // The panel's browser at index 1 is a LocalPageBrowser, and no web engine view exists anywhere
    // in the panel.
    EXPECT_NE(qobject_cast<LocalPageBrowser *>(panel.existingBrowser(1)), nullptr);
    EXPECT_FALSE(test::hasWebEngineView(panel));
}

TEST_F(LocalPageFixture, AWarmUpShowsNothingAndLeavesThePageWidthToTheView)
{
    LocalPageBrowser b;
    QTextDocument *doc = b.view()->document();
    // The page size is recorded first, so the test can show that a warm-up sets no width.
    const QSizeF unsized = doc->pageSize();
    QSignalSpy done(&b, &WebBrowser::documentComplete);
    const QUrl page = QUrl::fromLocalFile(dir.file("Search/page.htm"));
    // warmUp takes already decoded text; it shows nothing, sets no url and emits no
    // documentComplete.
    b.warmUp(page, LocalPageBrowser::decodePage(gbkPage()));
    EXPECT_TRUE(b.view()->toPlainText().isEmpty());
    EXPECT_TRUE(b.url().isEmpty());
    EXPECT_EQ(doc->pageSize(), unsized);
    EXPECT_FALSE(done.wait(200));

    // A page shown afterwards fills the view's width.
    b.resize(300, 200);
    b.setVisible(true);
    ASSERT_TRUE(load(b, page));
    // Once the browser is shown and sized, a real load makes the document's page width follow the
    // viewport.
    EXPECT_EQ(doc->pageSize().width(), b.view()->viewport()->width());
    // Once a page is shown, a warm-up leaves it alone.
    b.warmUp(page, QStringLiteral("<p>sample</p>"));
    EXPECT_TRUE(b.view()->toPlainText().contains(QStringLiteral(u"abate 减轻")));
    // A warm-up after a page is shown changes neither the text nor url().
    EXPECT_EQ(b.url(), page);
}

// Dictionary texts go into result pages as they stand: a page may name any
// file. Pictures and linked pages come only from the working folder and the
// page's own folder; the template's own pictures still show.
TEST_F(LocalPageFixture, PicturesAndLinksComeOnlyFromThePagesFolders)
{
    test::TempDir outside;
    // A 2x3 picture is told apart from the 1x1 GIF and from whatever the view shows in place of a
    // refused picture.
    QImage twoByThree(2, 3, QImage::Format_RGB32);
    twoByThree.fill(Qt::red);
    ASSERT_TRUE(twoByThree.save(outside.file("far.png")));
    QDir().mkpath(dir.file("Images"));
    ASSERT_TRUE(twoByThree.save(dir.file("Images/near.png")));
    outside.write("far.htm", "<p>far page</p>");
    // The page names a picture beside it, an absolute path outside, a path up into the working
    // folder, a file URL outside, and a link to a page outside.
    dir.write("Search/page2.htm", "<p><img src=\"Images/light.gif\"><img src=\"" + outside.file("far.png").toUtf8()
                                      + "\"><img src=\"../Images/near.png\"><img src=\"file://" + outside.file("far.png").toUtf8()
                                      + "\"><a href=\"" + outside.file("far.htm").toUtf8() + "\">far</a></p>");
    LocalPageBrowser b;
    // The temporary folder's root becomes the working folder, so ../Images/near.png is allowed.
    b.setWorkingFolder(dir.path());
    ASSERT_TRUE(load(b, QUrl::fromLocalFile(dir.file("Search/page2.htm"))));
    const auto picture = [&](const QString &file) {
        return b.view()->document()->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(file)).value<QImage>();
    };
    EXPECT_EQ(picture(dir.file("Search/Images/light.gif")).size(), QSize(1, 1));
    EXPECT_EQ(picture(dir.file("Images/near.png")).size(), QSize(2, 3)); // the working folder
    // Any result but the real 2x3 picture passes, since the check is only that the outside file
    // was not read.
    EXPECT_NE(picture(outside.file("far.png")).size(), QSize(2, 3));

    QSignalSpy done(&b, &WebBrowser::documentComplete);
    Q_EMIT b.view()->anchorClicked(QUrl::fromLocalFile(outside.file("far.htm")));
    // The link to a page outside both folders causes no load and leaves url() on page2.
    EXPECT_FALSE(done.wait(200));
    EXPECT_EQ(b.url(), QUrl::fromLocalFile(dir.file("Search/page2.htm")));
}

// A page that could not be written is shown from memory as if it were in
// its place: its pictures are found beside it.
TEST_F(LocalPageFixture, ShowsAPageFromMemoryAsIfReadFromItsPlace)
{
    LocalPageBrowser b;
    QSignalSpy done(&b, &WebBrowser::documentComplete);
    const QUrl where = QUrl::fromLocalFile(dir.file("Search/never-written.htm"));
    // The bytes are handed over directly; the address names a file that does not exist but still
    // serves as the base for relative pictures.
    b.showDocument(where, gbkPage());
    ASSERT_TRUE(done.wait(2000));
    EXPECT_TRUE(done.first().first().toBool());
    EXPECT_EQ(b.url(), where);
    EXPECT_TRUE(b.view()->toPlainText().contains(QStringLiteral(u"abate 减轻")));
    EXPECT_TRUE(b.view()->document()->resource(QTextDocument::ImageResource,
                                               QUrl::fromLocalFile(dir.file("Search/Images/light.gif"))).isValid());
}

// A catalogue of 100,000 searched dictionaries froze the window for minutes
// in the warm-up, which laid out every name.
TEST(LocalPageInPanel, TheWarmUpTakesAFewOfManyDictionariesAndLongLines)
{
    test::TempDir dir;
    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    dir.write("Setup.ini", "[Search]\r\npath=Search\r\n");
    dir.write("Search/Template.htm", "<html><body>\r\n<!-- @InsertBegin@ -->\r\n</body></html>\r\n");
    AppContext ctx(dir.path());
    SearchPanel panel(ctx, *asker);
    QStringList names;
    for (int i = 0; i < 100000; ++i)
        names.append(QStringLiteral("Dictionary %1").arg(i));
    // One entry of two million characters on a single line, together with 100,000 names, is the
    // load the warm-up must get through.
    const QStringList entry = {QStringLiteral("<p>") + QString(2'000'000, QLatin1Char('w')) + QStringLiteral("</p>")};
    const test::ChildRun run = test::runWithDeadline(
        [&] {
            panel.warmUpLocalPage(names, entry);
            return true;
        },
        std::chrono::seconds(1));
    // The run passes only if warmUpLocalPage returns within one second; what() describes any other
    // end.
    EXPECT_EQ(run.end, test::ChildRun::Passed) << run.what();
}
