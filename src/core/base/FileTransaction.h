#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace tarvel {

// Replaces a set of files of a working folder as one change, so that a kill
// or a power loss at any moment leaves either all the old files or all the
// new ones once the program has started again.
//
// The new files are first written into a staging folder inside the working
// folder (so on the same disk: moving them is a rename). commit() then writes
// a journal listing them, which is the moment the change is made; moves each
// staged file over its target; runs the caller's last step (settings that go
// with the files); and removes the journal and the staging folder. recover(),
// run at start-up, finishes a change whose journal was written and removes
// the staging folder of one that was not.
class FileTransaction {
public:
    // Opens a new staging folder in appFolder. Throws TarvelError when it
    // cannot be made, or when a change of an earlier run is still pending
    // (recover() has not run).
    explicit FileTransaction(const QString &appFolder);
    // Without commit(): the staged files are removed and nothing changes.
    ~FileTransaction();
    FileTransaction(const FileTransaction &) = delete;
    FileTransaction &operator=(const FileTransaction &) = delete;

    // Stages the new content of target (a local path). Throws TarvelError
    // "Unable to write to %s" (a full disk): nothing has changed then.
    void add(const QString &target, const QByteArray &bytes);

    // Makes the change; finish runs after the files are in place and must be
    // safe to run again (it runs again when a kill cut it short). Throws
    // TarvelError only when the journal cannot be written (nothing has
    // changed then) or when a move or finish fails after it (the next
    // recover() completes the change).
    void commit(const std::function<void()> &finish);

    // Called after each step of add() and commit() with its name; tests stop
    // the process there to check what a restart makes of it.
    std::function<void(const QString &step)> onStep;

    enum class Recovery { Nothing, RolledBack, Completed };
    // Completes or rolls back a change an earlier run left unfinished;
    // finish is the last step of the change (see commit()). Throws
    // TarvelError when the change cannot be completed now; it stays pending.
    static Recovery recover(const QString &appFolder, const std::function<void()> &finish);

    // The staging folder of appFolder.
    static QString stagingFolder(const QString &appFolder);

private:
    struct Entry {
        QString staged; // file name in the staging folder
        QString target; // relative to the working folder when inside it
    };
    void step(const QString &name) const;

    QString m_app;
    QString m_staging;
    QList<Entry> m_entries;
    bool m_committed = false;
};

} // namespace tarvel
