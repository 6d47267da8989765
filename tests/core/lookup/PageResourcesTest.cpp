/*
 * Tests the checks on files a result page loads. rootsFor gives the folders a page may draw from.
 * allowedResource resolves a reference against the page's URL and returns a local path only for a
 * plain local file under one of those roots. readResource reads a file only if it is a small
 * regular file whose real location stays under a root. Each read runs in a child process with a
 * deadline, so a read that blocks fails the test instead of hanging the run.
 */
#include "core/lookup/PageResources.h"
#include "support/Deadline.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tarvel;
using namespace std::chrono_literals;

TEST(PageResources, OnlyLocalFilesBelowTheRootsAreNamed)
{
    const QUrl page = QUrl::fromLocalFile(QStringLiteral("/w/path/~$result.htm"));
    const QStringList roots = pageresources::rootsFor(QStringLiteral("/w"), page.toLocalFile());
    // Relative references resolve against the page's folder "/w/path/". Percent escapes are
    // decoded once, so "%2541" becomes "%41". Dot segments are collapsed before the root check.
    const struct {
        const char *reference;
        const char *expected; // empty: refused
    } cases[] = {
        {"Images/light.gif", "/w/path/Images/light.gif"},
        {"../Search/Images/book.gif", "/w/Search/Images/book.gif"},
        {"file:///w/Search/x.css", "/w/Search/x.css"},
        {"a%20b/%2541.png", "/w/path/a b/%41.png"},
        {"./.././Search/./x.gif", "/w/Search/x.gif"},
        // Out of the folders, however it is written.
        {"../../etc/passwd", ""},
        {"/dev/zero", ""},
        {"file:///dev/zero", ""},
        {"/w/../etc/passwd", ""},
        {"/wx/y.gif", ""},
        // Nothing but plain local files.
        {"http://127.0.0.1:9/x.png", ""},
        {"//example.com/x.png", ""},
        {"file://host/w/x.gif", ""},
        {"x.gif?size=1", ""},
        {"qrc:/icons/x.png", ""},
        {"x%0A.gif", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(pageresources::allowedResource(page, QUrl(QString::fromUtf8(c.reference)), roots),
                  QString::fromUtf8(c.expected))
            << c.reference;
    }
}

TEST(PageResources, ReadsOnlySmallRegularFilesAndNeverWaits)
{
    test::TempDir dir;
    test::TempDir outside;
    dir.write("Images/light.gif", "GIF89a");
    dir.write("big.css", QByteArray(101, 'x'));
    outside.write("secret.txt", "secret");
    // Opening a named pipe for reading blocks until a writer appears.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.file("zero")));
    ASSERT_TRUE(QFile::link(outside.file("secret.txt"), dir.file("out.txt")));
    ASSERT_TRUE(QFile::link(dir.file("Images/light.gif"), dir.file("light-link.gif")));
    // The only root is the temporary folder, so "outside" and "/dev/zero" lie beyond it.
    const QStringList roots = {dir.path()};

    const struct {
        const char *file;
        bool read;
    } cases[] = {
        {"Images/light.gif", true},
        {"light-link.gif", true}, // a link that stays inside
        {"big.css", false},       // over the cap
        {"fifo", false},          // would wait for a writer for ever
        {"zero", false},          // a device: endless
        {"out.txt", false},       // a link out of the folder
        {"Images", false},        // a folder
        {"missing.gif", false},
    };
    for (const auto &c : cases) {
        // A read that waits fails here instead of stopping the run.
        const test::ChildRun run = test::runWithDeadline(
            [&] {
                // The cap is 100 bytes, so the 101-byte "big.css" is refused.
                const auto bytes = pageresources::readResource(dir.file(QString::fromUtf8(c.file)), roots, 100);
                // A case passes only when the read succeeds or fails as expected, and every
                // successful read returns the exact GIF bytes.
                return bytes.has_value() == c.read && (!c.read || *bytes == "GIF89a");
            },
            2s);
        EXPECT_EQ(run.end, test::ChildRun::Passed) << c.file << ": " << run.what();
    }
}
