#pragma once

#include "core/base/FolderLock.h"

#include <QObject>
#include <QString>

class QLocalServer;

namespace tarvel {

// One run of the program per working folder. The first run locks the folder
// and listens under a name made from the folder; a later run finds the lock,
// tells the first to come to the front and ends.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString &folder, QObject *parent = nullptr);
    ~SingleInstance() override;

    enum class Start {
        First,    // this run has the folder (or it cannot be locked: nothing can be saved there anyway)
        Raised,   // another run has it and was asked to come to the front
        Unreached // another run has it but did not answer
    };
    Start start();

    // The name the first run listens under: the user and a hash of the
    // folder's canonical path.
    static QString serverName(const QString &folder);

Q_SIGNALS:
    // A later run in the same folder asked this one to come to the front.
    void raiseRequested();

private:
    void listen();

    QString m_folder;
    FolderLock m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace tarvel
