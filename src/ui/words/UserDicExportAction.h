#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace tarvel {

class AppContext;

// The Tools menu's exports of the user dictionary: a new word book in the
// catalogue, offered for study at once, and a file for Anki. No file is
// replaced without asking.
class UserDicExportAction : public QObject {
    Q_OBJECT
public:
    UserDicExportAction(AppContext &ctx, QWidget *parent);

    // Each command whole; errors are shown. True when something was written.
    bool exportAsWordBook();
    bool exportForAnki();

    // The file the Anki export writes, given a suggested path; an empty text
    // cancels. The save dialog unless set (tests).
    std::function<QString(const QString &suggested)> chooseFile;

Q_SIGNALS:
    // A word book was added to the catalogue.
    void wordBookAdded(const QString &displayName);
    // The user chose to study the new word book.
    void studyRequested(const QString &displayName);

private:
    AppContext &m_ctx;
    QWidget *m_parent;
};

} // namespace tarvel
