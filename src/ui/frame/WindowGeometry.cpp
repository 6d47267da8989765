/*
 * Fits window rectangles into a screen's available area and places top-level windows from stored
 * numbers. fitAxis does one axis in 64 bits, fitToArea applies it to both axes, and placeWindow
 * measures the frame, fits the outer rectangle, then sizes the client area and moves the outer
 * corner.
 */
#include "ui/frame/WindowGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tarvel::geometry {

namespace {

// One axis: the length capped by the span, the start moved inside it.
std::pair<int, int> fitAxis(qint64 start, qint64 length, qint64 spanStart, qint64 spanLength)
{
    // An empty span counts as 1, so the clamp bounds below stay ordered.
    spanLength = std::max<qint64>(spanLength, 1);
    length = std::clamp<qint64>(length, 1, spanLength);
    // Example: span 0..1000, length 300, start 900 gives an upper bound of 700, so start becomes
    // 700.
    start = std::clamp<qint64>(start, spanStart, spanStart + spanLength - length);
    return {static_cast<int>(start), static_cast<int>(length)};
}

} // namespace

QRect fitToArea(qint64 left, qint64 top, qint64 width, qint64 height, const QRect &area)
{
    const auto [x, w] = fitAxis(left, width, area.left(), area.width());
    const auto [y, h] = fitAxis(top, height, area.top(), area.height());
    return {x, y, w, h};
}

QRect availableAreaAt(const QPoint &point)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void placeWindow(QWidget *window, qint64 left, qint64 top, qint64 width, qint64 height)
{
    // The frame around the client area, once the window manager has given one.
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    // With no frame given yet, frame and client match and both are 0.
    const int frameWidth = frame.width() - client.width();
    const int frameHeight = frame.height() - client.height();

    // The stored corner is clamped into the int range before the conversion to QPoint.
    const QPoint at(static_cast<int>(std::clamp<qint64>(left, INT_MIN / 2, INT_MAX / 2)),
                    static_cast<int>(std::clamp<qint64>(top, INT_MIN / 2, INT_MAX / 2)));
    const QRect area = availableAreaAt(at);
    if (area.isEmpty()) {
        // No screen to measure against: keep the numbers Qt can hold.
        window->resize(static_cast<int>(std::clamp<qint64>(width, 1, QWIDGETSIZE_MAX)),
                       static_cast<int>(std::clamp<qint64>(height, 1, QWIDGETSIZE_MAX)));
        window->move(at);
        return;
    }
    // The frame is added before fitting and removed after, leaving a client size of at least 1.
    const QRect outer = fitToArea(left, top, width + frameWidth, height + frameHeight, area);
    window->resize(std::max(1, outer.width() - frameWidth), std::max(1, outer.height() - frameHeight));
    window->move(outer.topLeft());
}

} // namespace tarvel::geometry
