/*
 * Keeps one run of the program per folder. start() first tries the folder lock. The run that gets
 * it listens on a local socket named from the user id and a hash of the folder. A run that finds
 * the lock held connects to that name and writes the raise word. The first run turns that word
 * into raiseRequested.
 */
#include "ui/platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace tarvel {
namespace {

const QByteArray kRaise = "raise\n";
constexpr int kAnswerMs = 2000;

} // namespace

SingleInstance::SingleInstance(const QString &folder, QObject *parent)
    : QObject(parent), m_folder(folder), m_lock(folder)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString &folder)
{
    // canonicalFilePath is empty for a folder that does not exist, so the cleaned absolute path
    // stands in to keep the name stable.
    QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(QDir(folder).absolutePath());
    // Only 20 hex digits of the SHA-1 are kept, which keeps the name short. Paths that resolve to
    // the same canonical folder give the same name.
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(20);
    return QStringLiteral("tarvel-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

SingleInstance::Start SingleInstance::start()
{
    switch (m_lock.tryLock()) {
    case FolderLock::Result::Locked:
        listen();
        return Start::First;
    // No listener is made here, so later runs in this folder end as Unreached.
    case FolderLock::Result::Unlockable:
        return Start::First;
    case FolderLock::Result::HeldByOther:
        break;
    }
    // The first run may still be starting: its lock comes before its
    // listener, so the connection is tried for a little while.
    QLocalSocket socket;
    // Each of the 20 tries waits up to 100 ms to connect and then sleeps 100 ms, about 4 s at most
    // in all.
    for (int attempt = 0; attempt < 20; ++attempt) {
        socket.connectToServer(serverName(m_folder));
        if (socket.waitForConnected(kAnswerMs / 20))
            break;
        socket.abort();
        ::usleep(100 * 1000);
    }
    if (socket.state() != QLocalSocket::ConnectedState)
        return Start::Unreached;
    socket.write(kRaise);
    // Only the write is waited for; nothing is read back from the first run.
    const bool sent = socket.waitForBytesWritten(kAnswerMs);
    socket.disconnectFromServer();
    return sent ? Start::Raised : Start::Unreached;
}

void SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    // UserAccessOption limits who may connect to the user who made the socket.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = serverName(m_folder);
    // The folder is ours: a socket file left there is a killed run's.
    QLocalServer::removeServer(name);
    if (!m_server->listen(name))
        return;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *client = m_server->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            const auto read = [this, client] {
                // The word is searched without its newline, anywhere in the bytes read.
                if (client->readAll().contains(kRaise.trimmed()))
                    Q_EMIT raiseRequested();
            };
            connect(client, &QLocalSocket::readyRead, this, read);
            // Bytes may already be waiting before readyRead was connected, so they are read at
            // once.
            if (client->bytesAvailable() > 0)
                read();
        }
    });
}

} // namespace tarvel
