#pragma once

#include "ui/platform/DesktopShell.h"

#include <QStringList>

namespace tarvel::test {

// A desktop shell that opens nothing; with a log, it records what it was
// asked to open (local paths and addresses).
class FakeShell : public DesktopShell {
public:
    explicit FakeShell(QStringList *log = nullptr) : m_log(log) {}

    bool openDocument(const QString &localPath) override { return record(localPath); }
    bool openUrl(const QUrl &url) override { return record(url.toString()); }

private:
    bool record(const QString &what)
    {
        if (m_log)
            m_log->append(what);
        return true;
    }

    QStringList *m_log;
};

} // namespace tarvel::test
