// The smallest Qt Widgets program with a titled main window: the start-up
// peer of StartupBench.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("MINIMAL_SHARE_GL"))
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QMainWindow win;
    win.setWindowTitle(QStringLiteral("Minimal Qt window"));
    win.setCentralWidget(new QLabel(QStringLiteral("Hello"), &win));
    win.resize(640, 480);
    win.show();
    return QApplication::exec();
}
