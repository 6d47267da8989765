/*
 * A fixed-size splash window centred on the primary screen. It draws the welcome picture, if one
 * loads, with the status line and the web address below it. The picture is looked for again on
 * each status change until a load succeeds, and every status change is painted at once so that
 * start-up work that blocks the event loop still shows it.
 */
#include "ui/windows/SplashForm.h"

#include "core/base/AppPath.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace tarvel {

const QString SplashForm::kWebAddress = QStringLiteral("https://tarvel.example.org");

SplashForm::SplashForm(const QString &appPath, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_appPath(appPath)
{
    setObjectName(QStringLiteral("SplashForm"));
    setFixedSize(320, 240);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 3));
    setPalette(pal);
    setAutoFillBackground(true);
    // Centres on the primary screen. For a 1920×1080 screen at the origin, the centres are
    // (959,539) and (159,119), so the window goes to (800,420). With no primary screen it keeps
    // its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void SplashForm::loadPicture()
{
    const QString file = paths::toLocalPath(paths::join(m_appPath, QStringLiteral("WelcomeSplash.bmp")));
    // A failed load leaves the pixmap null, so the next status change tries again; once loaded,
    // the picture is never read again.
    if (m_picture.isNull() && QFile::exists(file))
        m_picture.load(file);
}

void SplashForm::showStatus(const QString &text)
{
    loadPicture();
    m_status = text;
    // A synchronous repaint, so the text appears even if no event is processed afterwards.
    if (isVisible())
        repaint();
}

void SplashForm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_picture.isNull())
        p.drawPixmap(0, 0, m_picture);
    // White text on the near-black background when there is no picture; black text when drawn over
    // the picture.
    p.setPen(m_picture.isNull() ? Qt::white : Qt::black);
    const int ascent = p.fontMetrics().ascent();
    // drawText takes a baseline, so adding the ascent puts the tops of the two lines at y 205 and
    // 220 in the 240-pixel-high window.
    p.drawText(20, 205 + ascent, m_status);
    p.drawText(20, 220 + ascent, kWebAddress);
}

} // namespace tarvel
