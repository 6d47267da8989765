/*
 * Fills a FileStamp from POSIX stat data, taken either from an open file's descriptor or from a
 * path. A failed stat call, or anything that is not a regular file, yields the default stamp,
 * whose size -1 makes exists() false. A folder in a file's place therefore counts as no file.
 */
#include "core/base/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

namespace tarvel {
namespace {

FileStamp fromStat(const struct stat &st)
{
    FileStamp s;
    if (!S_ISREG(st.st_mode))
        return s;
    s.size = st.st_size;
    // Whole nanoseconds since the epoch: 1 s and 500000000 ns give 1500000000.
    s.mtimeNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.inode = st.st_ino;
    s.device = st.st_dev;
    return s;
}

} // namespace

FileStamp FileStamp::of(const QFile &file)
{
    struct stat st {};
    if (::fstat(file.handle(), &st) != 0)
        return {};
    return fromStat(st);
}

FileStamp FileStamp::of(const QString &path)
{
    struct stat st {};
    // stat() follows symbolic links, so a link to a regular file gets its target's stamp.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return fromStat(st);
}

} // namespace tarvel
