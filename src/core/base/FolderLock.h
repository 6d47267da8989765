#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace tarvel {

// The lock a run of the program holds on its working folder, so that two
// runs never work on one folder at once (the later one would write its stale
// copies over the other's saves). A lock left by a run that was killed is
// taken over: the lock file names its process, which no longer runs. Age
// alone never makes a lock stale: a run may last for weeks.
class FolderLock {
public:
    explicit FolderLock(const QString &folder);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    enum class Result {
        Locked,     // this run has the folder
        HeldByOther, // another run that is still alive has it
        Unlockable  // the lock file cannot be written (a read-only folder)
    };
    Result tryLock();
    bool isLocked() const;

    static QString lockFilePath(const QString &folder);

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace tarvel
