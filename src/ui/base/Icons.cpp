/*
 * Loads symbolic SVG icons from the embedded resources, rewrites their gray ink to a chosen colour
 * and wraps each one in an icon engine that renders the drawing at any requested size. Rendered
 * pixmaps go into the shared pixmap cache, keyed by icon name, colour, size and mode, so asking
 * again for the same icon reuses them.
 */
#include "ui/base/Icons.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>

// The resource data sits in a static library: referencing it here keeps it.
static void initIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace tarvel::icons {

namespace {

// Symbolic icons are drawn in a few shades of dark gray; all of them become the
// requested color.
QByteArray recolor(QByteArray svg, const QColor &color)
{
    // The replacement works on the raw bytes, so a shade matches only where the file spells it
    // exactly as listed.
    const QByteArray ink = color.name(QColor::HexRgb).toLatin1();
    for (const char *shade : {"#2e3436", "#2e3434", "#474747", "#222222"})
        svg.replace(shade, ink);
    return svg;
}

class SvgIconEngine : public QIconEngine {
public:
    SvgIconEngine(QByteArray svg, QString key) : m_svg(std::move(svg)), m_key(std::move(key)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        QSvgRenderer renderer(m_svg);
        painter->save();
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.35);
        // Keep the drawing square and centred in the rectangle.
        const int side = qMin(rect.width(), rect.height());
        // Example: a 40 by 20 rectangle at the origin gives a 20 pixel square at x 10, y 0.
        const QRect square(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side);
        renderer.render(painter, square);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // The state is not part of the key, and paint ignores it too, so both states of one mode
        // share a pixmap.
        const QString cacheKey = QStringLiteral("tarvel-icon:%1:%2x%3:%4")
                                     .arg(m_key)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(static_cast<int>(mode));
        QPixmap pm;
        if (QPixmapCache::find(cacheKey, &pm))
            return pm;
        pm = QPixmap(size);
        // Filled transparent so the parts the drawing leaves empty stay see-through.
        pm.fill(Qt::transparent);
        {
            QPainter painter(&pm);
            painter.setRenderHint(QPainter::Antialiasing);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        }
        QPixmapCache::insert(cacheKey, pm);
        return pm;
    }

    // A clone renders the same bytes under the same cache key, so it shares the cached pixmaps.
    QIconEngine *clone() const override { return new SvgIconEngine(m_svg, m_key); }
    QString key() const override { return QStringLiteral("tarvel-svg"); }

private:
    QByteArray m_svg;
    QString m_key;
};

} // namespace

QIcon get(const QString &name, const QColor &color)
{
    // The static initialiser registers the resources once, on the first call.
    static const bool initialised = [] {
        initIconResources();
        return true;
    }();
    Q_UNUSED(initialised);
    QFile file(QStringLiteral(":/icons/%1.svg").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return QIcon();
    // The key joins the name and the colour name, so one icon in two colours gets separate cached
    // pixmaps.
    return QIcon(new SvgIconEngine(recolor(file.readAll(), color), name + color.name()));
}

} // namespace tarvel::icons
