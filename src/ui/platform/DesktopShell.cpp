/*
 * Implements DesktopShell with QDesktopServices: a local path is turned into a file: URL first,
 * and each call returns the service's success flag.
 */
#include "ui/platform/DesktopShell.h"

#include <QDesktopServices>

namespace tarvel {
namespace {

class SystemShell : public DesktopShell {
public:
    bool openDocument(const QString &localPath) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(localPath));
    }
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

} // namespace

std::unique_ptr<DesktopShell> DesktopShell::system()
{
    return std::make_unique<SystemShell>();
}

} // namespace tarvel
