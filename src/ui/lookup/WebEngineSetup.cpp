#include "ui/lookup/WebEngineSetup.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace tarvel::webengine {

namespace {

const char kDisableSandbox[] = "QTWEBENGINE_DISABLE_SANDBOX";

void disableSandbox(const char *why)
{
    if (!qEnvironmentVariableIsEmpty(kDisableSandbox))
        return;
    qputenv(kDisableSandbox, "1");
    std::fprintf(stderr, "tarvel: %s: the web view runs without its sandbox\n", why);
}

// The runtime folder must exist and be private to the user.
bool usableRuntimeDir(const QByteArray &path)
{
    struct stat st {};
    return !path.isEmpty() && ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode)
           && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

} // namespace

void prepare()
{
    // The web views share the widgets' graphics contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0)
        disableSandbox("running as root");
}

void prepareForTests()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    disableSandbox("test run");
    if (!usableRuntimeDir(qgetenv("XDG_RUNTIME_DIR"))) {
        // Lives until the process ends; QTemporaryDir makes it mode 0700.
        static const auto runtimeDir = std::make_unique<QTemporaryDir>();
        if (runtimeDir->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
    }
}

} // namespace tarvel::webengine
