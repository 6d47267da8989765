// What the light view reads for a page: a page at some address names a
// resource; only a regular file below the page's folders comes back, never
// more than the cap, and nothing waits (FIFOs, devices, links out of the
// folders are refused).
//
// Input: which page of the scratch tree names the resource (first byte),
// then the reference exactly as a page would write it.

#include "FuzzSupport.h"

#include "core/lookup/PageResources.h"

#include <QUrl>

#include <sys/stat.h>

namespace {

constexpr qint64 kCap = 64;

struct Tree {
    QString root;    // the working folder
    QString outside; // a folder beside it
    QStringList pages;
};

// working/ holds small and oversized files, a FIFO, links to a device and
// out of the tree; outside/ holds a file no page may read.
const Tree &tree()
{
    static const Tree t = [] {
        using tarvel::fuzz::scratchFile;
        using tarvel::fuzz::writeRaw;
        Tree made;
        made.root = scratchFile(QStringLiteral("working"));
        made.outside = scratchFile(QStringLiteral("outside"));
        writeRaw(made.root + QStringLiteral("/path/~$result.htm"), "<p>page</p>");
        writeRaw(made.root + QStringLiteral("/Search/Images/light.gif"), "GIF89a");
        writeRaw(made.root + QStringLiteral("/Search/big.css"), QByteArray(kCap + 1, 'x'));
        writeRaw(made.root + QStringLiteral("/a b/%41.png"), "png");
        writeRaw(made.outside + QStringLiteral("/secret.txt"), "secret");
        ::mkfifo(QFile::encodeName(made.root + QStringLiteral("/Search/fifo")).constData(), 0600);
        QFile::link(QStringLiteral("/dev/zero"), made.root + QStringLiteral("/Search/zero"));
        QFile::link(made.outside + QStringLiteral("/secret.txt"), made.root + QStringLiteral("/Search/out.txt"));
        QFile::link(made.outside, made.root + QStringLiteral("/Search/outdir"));
        made.pages = {made.root + QStringLiteral("/path/~$result.htm"), made.root + QStringLiteral("/Search/page.htm"),
                      made.outside + QStringLiteral("/page.htm"), QStringLiteral("/page.htm")};
        return made;
    }();
    return t;
}

// Whether path's components start with root's, compared one by one after
// "." and ".." are applied (a reference for isBelow).
bool componentsBelow(const QString &path, const QString &root)
{
    const auto parts = [](const QString &p) {
        QStringList out;
        for (const QString &c : p.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (c == QLatin1String("."))
                continue;
            if (c == QLatin1String("..")) {
                if (!out.isEmpty())
                    out.removeLast();
                continue;
            }
            out.append(c);
        }
        return out;
    };
    const QStringList p = parts(path);
    const QStringList r = parts(root);
    return p.size() >= r.size() && p.mid(0, r.size()) == r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tarvel;
    if (size == 0)
        return 0;
    const Tree &t = tree();
    const QString page = t.pages[static_cast<qsizetype>(data[0] % t.pages.size())];
    const QString reference =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    const QStringList roots = pageresources::rootsFor(t.root, page);
    const QUrl base = QUrl::fromLocalFile(page);

    const QString path = pageresources::allowedResource(base, QUrl(reference), roots);
    if (path.isEmpty())
        return 0;
    FUZZ_CHECK(QDir::isAbsolutePath(path) && QDir::cleanPath(path) == path);
    bool below = false;
    for (const QString &root : roots)
        below = below || componentsBelow(path, root);
    FUZZ_CHECK(below);
    for (const QChar c : path)
        FUZZ_CHECK(c.unicode() >= 0x20 && c.unicode() != 0x7f);

    const std::optional<QByteArray> bytes = pageresources::readResource(path, roots, kCap);
    if (!bytes)
        return 0;
    // What was read is a regular file of the tree, links resolved, and whole.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    FUZZ_CHECK(QFileInfo(canonical).isFile() && !canonical.endsWith(QLatin1String("/fifo")));
    FUZZ_CHECK(!componentsBelow(canonical, t.outside) || componentsBelow(page, t.outside));
    FUZZ_CHECK(bytes->size() <= kCap);
    // (Files of /proc say they are empty and are read so.)
    FUZZ_CHECK(fuzz::readRaw(canonical).startsWith(*bytes));
    return 0;
}
