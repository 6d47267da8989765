#include "core/app/AppContext.h"
#include "ui/app/DesktopShell.h"
#include "ui/app/SplashForm.h"
#include "ui/app/TMainWin.h"
#include "ui/app/UILanguage.h"
#include "ui/lookup/WebEngineSetup.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    // Before the application object: the web engine reads its settings once.
    tarvel::webengine::prepare();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("tarvel"));

    // The application folder is the current directory, not the executable's.
    tarvel::AppContext ctx(QDir::currentPath());
    // Qt's standard buttons and dialogs speak the interface language.
    tarvel::uilanguage::installQtTranslations(ctx.language());

    auto *splash = new tarvel::SplashForm(ctx.appPath());
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->WriteOnWelcomeCanvas(QStringLiteral("Initializing ... ..."));

    tarvel::TMainWin mainWin(ctx, tarvel::DesktopShell::system());
    mainWin.FormCreate(splash);
    mainWin.show();
    return QApplication::exec();
}
