#include "ui/platform/WebEngineSetup.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <QOpenGLContext>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

QT_BEGIN_NAMESPACE
// Qt's global share context (Qt Gui exports it for Qt's own modules): the web
// engine's views share textures through it.
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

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

QtMessageHandler previousHandler = nullptr;

// Qt says that the sharing attribute belongs before the application object;
// set later on purpose, with the share context made right here.
void quietAboutLateSharing(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("AA_ShareOpenGLContexts")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

// What the web engine sets up at start when it is linked into a program.
void shareOpenGLContexts()
{
    if (qt_gl_global_share_context())
        return;
    previousHandler = qInstallMessageHandler(quietAboutLateSharing);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qInstallMessageHandler(previousHandler);
    // Lives as long as the process, like the one Qt would have made. Set
    // even when it cannot be created (no OpenGL: offscreen): the engine then
    // draws without it, as it does when it makes the context itself.
    auto *context = new QOpenGLContext;
    context->create();
    qt_gl_set_global_share_context(context);
}

MakeWebEngineView loadModule()
{
    const QString name = QStringLiteral("libtarvel_webengine.so");
    const QString bin = QCoreApplication::applicationDirPath();
    // Beside the program in a build, below the library folder when installed.
    const QStringList places = {bin, bin + QStringLiteral("/" TARVEL_WEBENGINE_FROM_BIN),
#ifdef TARVEL_WEBENGINE_BUILD_DIR
                                QStringLiteral(TARVEL_WEBENGINE_BUILD_DIR)
#endif
    };
    QString errors;
    for (const QString &place : places) {
        const QString path = place + QLatin1Char('/') + name;
        if (!QFile::exists(path))
            continue;
        QLibrary library(path);
        // Never unloaded: its views and the engine live until the end.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        shareOpenGLContexts();
        if (auto make = reinterpret_cast<MakeWebEngineView>(library.resolve(TARVEL_WEB_ENGINE_ENTRY)))
            return make;
        errors += library.errorString() + QLatin1Char(' ');
    }
    std::fprintf(stderr, "tarvel: the web engine module %s cannot be loaded %s\n", qPrintable(name),
                 qPrintable(errors));
    return nullptr;
}

} // namespace

void prepare()
{
    if (::geteuid() == 0)
        disableSandbox("running as root");
}

void prepareForTests()
{
    disableSandbox("test run");
    if (!usableRuntimeDir(qgetenv("XDG_RUNTIME_DIR"))) {
        // Lives until the process ends; QTemporaryDir makes it mode 0700.
        static const auto runtimeDir = std::make_unique<QTemporaryDir>();
        if (runtimeDir->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
    }
}

MakeWebEngineView viewFactory()
{
    static const MakeWebEngineView make = loadModule();
    return make;
}

} // namespace tarvel::webengine
