#include "core/lookup/PageResources.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvel::pageresources {
namespace {

QString cleanAbsolute(const QString &path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return {};
    return QDir::cleanPath(path);
}

// The canonical form of root, or its cleaned form when it does not exist.
QString canonicalRoot(const QString &root)
{
    const QString canonical = QFileInfo(root).canonicalFilePath();
    return canonical.isEmpty() ? cleanAbsolute(root) : canonical;
}

bool belowAny(const QString &path, const QStringList &roots)
{
    for (const QString &root : roots) {
        if (isBelow(path, root))
            return true;
    }
    return false;
}

} // namespace

bool isBelow(const QString &path, const QString &root)
{
    const QString p = cleanAbsolute(path);
    const QString r = cleanAbsolute(root);
    if (p.isEmpty() || r.isEmpty())
        return false;
    if (p == r)
        return true;
    if (r == QLatin1String("/"))
        return true;
    return p.size() > r.size() && p.startsWith(r) && p.at(r.size()) == QLatin1Char('/');
}

QString allowedResource(const QUrl &base, const QUrl &reference, const QStringList &roots)
{
    if (!reference.isValid())
        return {};
    const QUrl url = reference.isRelative() ? base.resolved(reference) : reference;
    if (!url.isValid() || url.scheme() != QLatin1String("file") || !url.host().isEmpty() || url.hasQuery())
        return {};
    const QString path = cleanAbsolute(url.toLocalFile());
    // Control characters never belong in a file name a page names.
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return {};
    }
    if (path.isEmpty() || !belowAny(path, roots))
        return {};
    return path;
}

QStringList rootsFor(const QString &workingFolder, const QString &pageFile)
{
    QStringList roots;
    if (!workingFolder.isEmpty())
        roots.append(QDir::cleanPath(QDir(workingFolder).absolutePath()));
    if (!pageFile.isEmpty())
        roots.append(QFileInfo(pageFile).absolutePath());
    roots.removeDuplicates();
    return roots;
}

std::optional<QByteArray> readResource(const QString &path, const QStringList &roots, qint64 cap)
{
    // Links are followed, and where they lead must lie below a root too.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return std::nullopt;
    QStringList canonicalRoots;
    for (const QString &root : roots)
        canonicalRoots.append(canonicalRoot(root));
    if (!belowAny(canonical, canonicalRoots))
        return std::nullopt;
    const QByteArray native = QFile::encodeName(canonical);
    // Checked before opening: opening some devices has effects of its own.
    struct stat st {};
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > cap)
        return std::nullopt;
    // Opened without waiting (a FIFO put in its place would wait for a
    // writer) and checked again: the file may have been swapped meanwhile.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> result;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= cap) {
        QByteArray bytes;
        bytes.resize(static_cast<qsizetype>(st.st_size));
        qsizetype done = 0;
        bool ok = true;
        // A file that grows meanwhile is read only up to its size when opened.
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0)
                break;
            done += n;
        }
        if (ok) {
            bytes.truncate(done);
            result = std::move(bytes);
        }
    }
    ::close(fd);
    return result;
}

} // namespace tarvel::pageresources
