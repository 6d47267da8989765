/*
 * Carries out journaled replacement of working-folder files. add() writes each new content to a
 * numbered file in the staging folder and records its target. commit() writes the journal of
 * staged-name and target lines, moves the files, runs finish, then removes the journal before the
 * folder. Whether the journal exists decides everything else: while it does, the constructor
 * refuses to start, the destructor leaves the folder alone and recover() replays the moves.
 */
#include "core/base/FileTransaction.h"

#include "core/base/TarvelError.h"
#include "core/base/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace tarvel {
namespace {

// The marker a staging folder is made with: only a folder that carries it is
// ever removed as ours.
const QString kMarker = QStringLiteral("tarvel-staging");
const QString kJournal = QStringLiteral("journal");
const QByteArray kJournalHead = "tarvel file transaction 1\n";
const QByteArray kJournalEnd = "end\n";

// Relative journal targets are resolved against the working folder given now. Absolute ones are
// used unchanged.
QString absoluteTarget(const QString &app, const QString &target)
{
    return QDir::isAbsolutePath(target) ? target : QDir(app).filePath(target);
}

// Moves a staged file over its target: a rename, or a copy written
// atomically when the target is on another disk.
void moveInto(const QString &staged, const QString &target)
{
    // The target's parent folder is created first, since it may not exist yet. A failure here
    // shows up as the rename's error 701.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // On one filesystem the rename replaces the target in one step. EXDEV (a target on another
    // disk) falls back to an atomic copy and then removes the staged file.
    if (::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()) != 0) {
        if (errno != EXDEV)
            throw TarvelError("701", {QDir::toNativeSeparators(target)});
        writeFileAtomically(target, readFileBytes(staged));
        QFile::remove(staged);
    }
    // The folder is synced so the move is on disk before the next step or journal removal.
    syncFolder(QFileInfo(target).absolutePath());
}

bool isOurs(const QString &staging)
{
    // A symbolic link named like the staging folder is never treated as ours, even if what it
    // points to carries the marker.
    return QFileInfo(QDir(staging).filePath(kMarker)).isFile() && !QFileInfo(staging).isSymLink();
}

} // namespace

QString FileTransaction::stagingFolder(const QString &appFolder)
{
    return QDir(appFolder).filePath(QStringLiteral(".tarvel-staging"));
}

FileTransaction::FileTransaction(const QString &appFolder)
    : m_app(appFolder), m_staging(stagingFolder(appFolder))
{
    const QFileInfo info(m_staging);
    // isSymLink() also catches a dangling link, for which exists() is false.
    if (info.exists() || info.isSymLink()) {
        // A leftover folder without the marker is refused, and so is one holding a journal, since
        // its change is still pending (709). A marked folder without a journal is an uncommitted
        // earlier attempt and is discarded.
        if (!isOurs(m_staging) || QFileInfo::exists(QDir(m_staging).filePath(kJournal)))
            throw TarvelError("709", {QDir::toNativeSeparators(m_staging)});
        QDir(m_staging).removeRecursively();
    }
    if (!QDir().mkpath(m_staging))
        throw TarvelError("702", {QDir::toNativeSeparators(m_staging)});
    writeFileAtomically(QDir(m_staging).filePath(kMarker), QByteArray());
}

FileTransaction::~FileTransaction()
{
    // After commit(), or while a journal exists, the staging folder stays for recover().
    if (!m_committed && isOurs(m_staging) && !QFileInfo::exists(QDir(m_staging).filePath(kJournal)))
        QDir(m_staging).removeRecursively();
}

void FileTransaction::step(const QString &name) const
{
    if (onStep)
        onStep(name);
}

void FileTransaction::add(const QString &target, const QByteArray &bytes)
{
    // Staged names come from the entry count: the first is "0.new", the second "1.new". They are
    // unique within one transaction.
    const QString staged = QStringLiteral("%1.new").arg(m_entries.size());
    writeFileAtomically(QDir(m_staging).filePath(staged), bytes);
    const QString relative = QDir(m_app).relativeFilePath(target);
    // Example: with working folder /w, target /w/a/b.ini is stored as "a/b.ini". Target /x/c.ini
    // gives "../x/c.ini" and is stored as the absolute "/x/c.ini".
    const bool inside = !relative.startsWith(QStringLiteral("../")) && !QDir::isAbsolutePath(relative);
    m_entries.append({staged, inside ? relative : QFileInfo(target).absoluteFilePath()});
    step(QStringLiteral("staged ") + staged);
}

void FileTransaction::commit(const std::function<void()> &finish)
{
    QByteArray journal = kJournalHead;
    for (const Entry &e : m_entries)
        journal += e.staged.toUtf8() + '\t' + e.target.toUtf8() + '\n';
    journal += kJournalEnd;
    // The staged files are synced before the journal that names them is written.
    syncFolder(m_staging);
    // The change is made once the journal is on disk; from here on a restart
    // completes it.
    writeFileAtomically(QDir(m_staging).filePath(kJournal), journal);
    syncFolder(m_staging);
    // m_committed is set before the moves, so a move that throws leaves the staging folder for
    // recover().
    m_committed = true;
    step(QStringLiteral("journal"));
    for (const Entry &e : m_entries) {
        moveInto(QDir(m_staging).filePath(e.staged), absoluteTarget(m_app, e.target));
        step(QStringLiteral("moved ") + e.staged);
    }
    if (finish)
        finish();
    step(QStringLiteral("finished"));
    // A kill after this line leaves a staging folder without a journal. recover() just removes it,
    // and the new files are already in place.
    QFile::remove(QDir(m_staging).filePath(kJournal));
    syncFolder(m_staging);
    step(QStringLiteral("journal removed"));
    QDir(m_staging).removeRecursively();
}

FileTransaction::Recovery FileTransaction::recover(const QString &appFolder, const std::function<void()> &finish)
{
    const QString staging = stagingFolder(appFolder);
    if (!QFileInfo(staging).isDir() || !isOurs(staging))
        return Recovery::Nothing;
    const QString journalPath = QDir(staging).filePath(kJournal);
    QFile journal(journalPath);
    // Without a readable journal, the change never reached the point where it was made.
    if (!journal.open(QIODevice::ReadOnly)) {
        // Never committed: the old files stand.
        QDir(staging).removeRecursively();
        return Recovery::RolledBack;
    }
    const QByteArray text = journal.readAll();
    journal.close();
    // A journal missing its head or end line is not trusted. Throwing 710 leaves the staging
    // folder, so the change stays pending.
    if (!text.startsWith(kJournalHead) || !text.endsWith(kJournalEnd))
        throw TarvelError("710", {QDir::toNativeSeparators(journalPath)});
    const QList<QByteArray> lines =
        text.mid(kJournalHead.size(), text.size() - kJournalHead.size() - kJournalEnd.size()).split('\n');
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        const qsizetype tab = line.indexOf('\t');
        const QString staged = QString::fromUtf8(line.left(tab));
        // tab <= 0 rejects a line with no tab (-1) or an empty staged name. A '/' is rejected so
        // the staged name always points directly inside the staging folder.
        if (tab <= 0 || staged.contains(u'/'))
            throw TarvelError("710", {QDir::toNativeSeparators(journalPath)});
        const QString from = QDir(staging).filePath(staged);
        // A file already moved before the kill is not there any more.
        if (QFileInfo(from).isFile())
            moveInto(from, absoluteTarget(appFolder, QString::fromUtf8(line.mid(tab + 1))));
    }
    if (finish)
        finish();
    // The journal is removed only after finish returns; if finish throws, the change stays
    // pending.
    QFile::remove(journalPath);
    syncFolder(staging);
    QDir(staging).removeRecursively();
    return Recovery::Completed;
}

} // namespace tarvel
