/*
 * Finds the speech-dispatcher server processes a user owns by scanning a /proc-style folder.
 * Comparing two scans shows which servers were started in between. Each numeric entry is kept only
 * when its comm name matches and the real uid in its status file is the user's. The pids come back
 * sorted.
 */
#include "core/speech/SpeechDaemons.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace tarvel::speech {

namespace {

QByteArray readSmallFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // At most 4096 bytes are read. A file that cannot be opened, as when the process has already
    // ended, gives an empty array, which passes neither test below.
    return file.read(4096);
}

// The real user id from the "Uid:" line of a status file, or -1.
qint64 realUid(const QByteArray &status)
{
    for (const QByteArray &line : status.split('\n')) {
        if (!line.startsWith("Uid:"))
            continue;
        // The Uid line holds several ids, and the first field is the real one.
        const QList<QByteArray> fields = line.mid(4).simplified().split(' ');
        bool ok = false;
        const qint64 uid = fields.value(0).toLongLong(&ok);
        return ok ? uid : -1;
    }
    return -1;
}

} // namespace

QList<qint64> speechDaemons(uid_t user, const QString &procRoot)
{
    QList<qint64> pids;
    const QStringList entries = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok || pid <= 0)
            continue;
        const QString dir = procRoot + QLatin1Char('/') + entry;
        // The kernel cuts a command name to 15 bytes.
        if (readSmallFile(dir + QStringLiteral("/comm")).trimmed() != "speech-dispatch")
            continue;
        if (realUid(readSmallFile(dir + QStringLiteral("/status"))) != static_cast<qint64>(user))
            continue;
        pids.append(pid);
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

QList<qint64> startedSince(const QList<qint64> &before, const QList<qint64> &after)
{
    QList<qint64> started;
    for (qint64 pid : after) {
        if (!before.contains(pid))
            started.append(pid);
    }
    return started;
}

} // namespace tarvel::speech
