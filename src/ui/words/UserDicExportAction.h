#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace tarvel {

class AppContext;
class Asker;

// The Tools menu's exports of the user dictionary: a new word book in the
// catalogue, offered for study at once, and a file for Anki. No file is
// replaced without asking.
class UserDicExportAction : public QObject {
    Q_OBJECT
public:
    UserDicExportAction(AppContext &ctx, Asker &asker, QWidget *parent);

    // Each command whole; errors are shown. True when something was written.
    bool exportAsWordBook();
    bool exportForAnki();

Q_SIGNALS:
    // A word book was added to the catalogue.
    void wordBookAdded(const QString &displayName);
    // The user chose to study the new word book.
    void studyRequested(const QString &displayName);

private:
    AppContext &m_ctx;
    Asker &m_asker;
    QWidget *m_parent;
};

} // namespace tarvel
