#pragma once

#include <QRect>

class QWidget;

namespace tarvel::geometry {

// A window rectangle made to fit an area: each side no longer than the
// area's, then moved the least distance that puts it wholly inside. Sizes
// below 1 become 1. Works in 64 bits, so any stored numbers are safe.
QRect fitToArea(qint64 left, qint64 top, qint64 width, qint64 height, const QRect &area);

// Available area (the screen without panels and task bars) of the screen
// holding the point, or of the primary screen when none does.
QRect availableAreaAt(const QPoint &point);

// Places a top-level window from stored numbers: its outer rectangle at
// (left, top) with a client area of width by height, fitted to the available
// area of the screen it lands on. The frame is counted when the window
// already knows it.
void placeWindow(QWidget *window, qint64 left, qint64 top, qint64 width, qint64 height);

} // namespace tarvel::geometry
