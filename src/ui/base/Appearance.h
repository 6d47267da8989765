#pragma once

#include "core/base/IniKey.h"

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QString>

class QLabel;
class QWidget;

// Colours and fonts of the places that show the word: the display page and
// the mini window's strip, as the settings store them.
namespace tarvel::appearance {

// A stored colour integer as a colour; a value that is no colour gives
// fallback's colour.
QColor toColor(int stored, int fallback = 0);
int toStored(const QColor &color);
// A colour key as stored; a negative or huge value gives the key's default.
QColor readColor(const IniFile &ini, const IniKey<int> &key);
void writeColor(IniFile &ini, const IniKey<int> &key, const QColor &color);

// Sizes in points a text can be set to; others give the default.
inline constexpr int kMinFontSize = 1;
inline constexpr int kMaxFontSize = 400;
int saneFontSize(int size, int fallback);
// The point size of a font, also of one sized in pixels.
int pointSizeOf(const QFont &font);

// One text's colour and font. An empty family leaves the designed font.
struct TextStyle {
    QColor color;
    QString family;
    int pointSize = 10;
    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

struct TextKeys {
    const IniKey<int> &color;
    const IniKey<QString> &family;
    const IniKey<int> &size;
};
TextStyle readText(const IniFile &ini, const TextKeys &keys);
void writeText(IniFile &ini, const TextKeys &keys, const TextStyle &style);

// The word display: its three labels and the colours of its two panels.
struct DisplayAppearance {
    TextStyle word, phonetic, definition;
    QColor screen, control;
    friend bool operator==(const DisplayAppearance &, const DisplayAppearance &) = default;
};
DisplayAppearance readDisplay(const IniFile &ini);
void writeDisplay(IniFile &ini, const DisplayAppearance &a);
// Only the five colours, as the exit stores them.
void writeDisplayColors(IniFile &ini, const DisplayAppearance &a);

// The mini window's strip: its three labels, its two bars; the panel behind
// it takes the top bar's colour.
struct MiniAppearance {
    TextStyle word, phonetic, definition;
    QColor bar1, bar2;
    friend bool operator==(const MiniAppearance &, const MiniAppearance &) = default;
};
MiniAppearance readMini(const IniFile &ini);
// Writes the panel's key from the top bar too.
void writeMini(IniFile &ini, const MiniAppearance &a);

// A font with the family, falling back, glyph by glyph, to fonts that have
// the phonetic symbols and Chinese; the family itself stays first, so it is
// what the font reports and what is stored even where it is not installed.
QFont withFamily(QFont font, const QString &family);
// Sets a label's text colour and font (an empty family keeps its family).
void applyText(QLabel *label, const TextStyle &style);
// The style a label shows.
TextStyle textOf(const QLabel *label);
// Fills a widget with a colour; its texts get a colour that can be read on it.
void setBackground(QWidget *widget, const QColor &color);
QColor backgroundOf(const QWidget *widget);
// Black or white, whichever reads better on the colour.
QColor contrastingText(const QColor &background);

} // namespace tarvel::appearance

Q_DECLARE_METATYPE(tarvel::appearance::DisplayAppearance)
Q_DECLARE_METATYPE(tarvel::appearance::MiniAppearance)
