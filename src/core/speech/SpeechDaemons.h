#pragma once

#include <QList>
#include <QString>

#include <sys/types.h>

namespace tarvel::speech {

// The speech-dispatcher server processes of one user, read from a process
// folder laid out as /proc is (<pid>/comm and <pid>/status). The server is
// started on demand by the first client that connects and may outlive it, so
// the program notes which servers appeared while it connected and ends them
// when it quits.
QList<qint64> speechDaemons(uid_t user, const QString &procRoot = QStringLiteral("/proc"));

// The processes of `after` that are not in `before`.
QList<qint64> startedSince(const QList<qint64> &before, const QList<qint64> &after);

} // namespace tarvel::speech
