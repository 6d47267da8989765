// Pictures of one result page as the light view and as the web engine show
// it, to compare their looks. Run under a display (Xvfb):
//   PageShot PAGE.htm OUT-PREFIX   -> OUT-PREFIX-light.png, OUT-PREFIX-engine.png
#include "ui/platform/LocalPageBrowser.h"
#include "ui/platform/WebEngineBrowser.h"
#include "ui/platform/WebEngineSetup.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <cstdio>

using namespace tarvel;

namespace {

bool shoot(WebBrowser *b, const QString &page, const QString &out)
{
    b->resize(760, 520);
    b->show();
    QSignalSpy done(b, &WebBrowser::documentComplete);
    b->navigate(QUrl::fromLocalFile(page));
    if (done.isEmpty() && !done.wait(20000))
        return false;
    // Let the engine paint.
    QTest::qWait(1500);
    const QPixmap shot = b->screen()->grabWindow(b->winId());
    return shot.save(out);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: PageShot PAGE.htm OUT-PREFIX\n", stderr);
        return 2;
    }
    webengine::prepare();
    QApplication app(argc, argv);
    const QString page = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    LocalPageBrowser light;
    WebEngineBrowser engine(BrowserKind::LocalPages);
    const bool ok = shoot(&light, page, prefix + QStringLiteral("-light.png"))
                    && shoot(&engine, page, prefix + QStringLiteral("-engine.png"));
    return ok ? 0 : 1;
}
