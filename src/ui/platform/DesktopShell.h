#pragma once

#include <QString>
#include <QUrl>

#include <memory>

namespace tarvel {

// Hands documents and web addresses to the desktop's handlers. Nothing is
// ever built into a shell command.
class DesktopShell {
public:
    virtual ~DesktopShell() = default;
    virtual bool openDocument(const QString &localPath) = 0;
    virtual bool openUrl(const QUrl &url) = 0;

    // The desktop's own handlers (QDesktopServices).
    static std::unique_ptr<DesktopShell> system();
};

} // namespace tarvel
