#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace tarvel::icons {

// Ink of the icons on light backgrounds (tool bars, menus).
inline const QColor kDark{0x2e, 0x34, 0x36};

// An embedded SVG icon by file name without extension ("media-playback-start"),
// drawn in one color at whatever size and pixel ratio it is asked for. The
// disabled look is the same drawing, faded. An unknown name gives a null icon.
QIcon get(const QString &name, const QColor &color = kDark);

} // namespace tarvel::icons
