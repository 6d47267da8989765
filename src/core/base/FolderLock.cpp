/*
 * Wraps a QLockFile on .tarvel.lock in the folder and maps its outcome to three results. A stale
 * lock time of zero turns off staleness by age.
 */
#include "core/base/FolderLock.h"

#include <QDir>

namespace tarvel {

QString FolderLock::lockFilePath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral(".tarvel.lock"));
}

FolderLock::FolderLock(const QString &folder) : m_lock(std::make_unique<QLockFile>(lockFilePath(folder)))
{
    m_lock->setStaleLockTime(0);
}

FolderLock::~FolderLock() = default;

FolderLock::Result FolderLock::tryLock()
{
    // A lock this object already holds counts as Locked again. tryLock(0) never waits.
    if (m_lock->isLocked() || m_lock->tryLock(0))
        return Result::Locked;
    switch (m_lock->error()) {
    case QLockFile::LockFailedError:
        return Result::HeldByOther;
    default:
        return Result::Unlockable;
    }
}

bool FolderLock::isLocked() const
{
    return m_lock->isLocked();
}

} // namespace tarvel
