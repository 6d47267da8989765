/*
 * Translates between the colour integers, font names and sizes stored in the settings file and the
 * Qt colours, fonts and palettes of the word display and the mini window's strip. readDisplay and
 * readMini each build three TextStyle values through readText, one per label, and add their panel
 * colours; the write functions put the same keys back one by one. Stored colours pass through
 * storedcolor's decodeOr and encode, and font sizes outside 1 to 400 fall back to a default.
 * applyText, textOf and setBackground carry a style onto a label or widget and read it back.
 */
#include "ui/base/Appearance.h"

#include "core/base/StoredColor.h"
#include "core/base/WindowKeys.h"
#include "core/study/StudyKeys.h"

#include <QFontInfo>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace tarvel::appearance {

namespace {

// Fonts with the phonetic symbols (IPA) and with Chinese, tried in turn for
// the glyphs the chosen family lacks.
const QStringList &fallbackFamilies()
{
    // Built once on the first call and then shared; withFamily appends these families in this
    // order, so earlier ones are tried first for a missing glyph.
    static const QStringList families{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
                                      QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("AR PL UMing CN")};
    return families;
}

// Each TextKeys bundles the colour, font-name and font-size keys of one label: the Stand keys
// serve the display page, the Mini keys the mini strip.
const TextKeys kStandWord{keys::kColorStandWinEnu, keys::kStandEnuFontName, keys::kStandEnuFontSize};
const TextKeys kStandPhonetic{keys::kColorStandWinYinbiao, keys::kStandYinBiaoFontName, keys::kStandYinBiaoFontSize};
const TextKeys kStandDefinition{keys::kColorStandWinShiyi, keys::kStandShiyiFontName, keys::kStandShiyiFontSize};
const TextKeys kMiniWord{keys::kColorMiniWinEnu, keys::kMiniEnuFontName, keys::kMiniEnuFontSize};
const TextKeys kMiniPhonetic{keys::kColorMiniWinYinBiao, keys::kMiniYinBiaoFontName, keys::kMiniYinBiaoFontSize};
const TextKeys kMiniDefinition{keys::kColorMiniWinShiYi, keys::kMiniShiyiFontName, keys::kMiniShiyiFontSize};

} // namespace

QColor toColor(int stored, int fallback)
{
    // A stored value that is not a colour is replaced by the fallback's colour before the
    // components are split out.
    const storedcolor::Rgb rgb = storedcolor::decodeOr(stored, fallback);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

int toStored(const QColor &color)
{
    // toRgb turns a colour held in another model, such as HSV, into red, green and blue before
    // encoding.
    const QColor rgb = color.toRgb();
    return storedcolor::encode({rgb.red(), rgb.green(), rgb.blue()});
}

QColor readColor(const IniFile &ini, const IniKey<int> &key)
{
    return toColor(key.read(ini), key.defaultValue());
}

void writeColor(IniFile &ini, const IniKey<int> &key, const QColor &color)
{
    key.write(ini, toStored(color));
}

int saneFontSize(int size, int fallback)
{
    // Example: with fallback 10, sizes 0 and 401 give 10, while 1 and 400 are kept.
    return size >= kMinFontSize && size <= kMaxFontSize ? size : fallback;
}

int pointSizeOf(const QFont &font)
{
    // Qt reports -1 here for a font sized in pixels, so the resolved size from QFontInfo is used
    // instead, never below 1.
    if (font.pointSize() > 0)
        return font.pointSize();
    return std::max(kMinFontSize, QFontInfo(font).pointSize());
}

TextStyle readText(const IniFile &ini, const TextKeys &keys)
{
    // The family is trimmed of surrounding spaces and the size is checked against the key's own
    // default.
    return {readColor(ini, keys.color), keys.family.read(ini).trimmed(),
            saneFontSize(keys.size.read(ini), keys.size.defaultValue())};
}

void writeText(IniFile &ini, const TextKeys &keys, const TextStyle &style)
{
    writeColor(ini, keys.color, style.color);
    keys.family.write(ini, style.family);
    // The size is written as given, without the range check that readText applies.
    keys.size.write(ini, style.pointSize);
}

DisplayAppearance readDisplay(const IniFile &ini)
{
    return {readText(ini, kStandWord),
            readText(ini, kStandPhonetic),
            readText(ini, kStandDefinition),
            readColor(ini, keys::kColorDisplayScreen),
            readColor(ini, keys::kColorDisplayControl)};
}

void writeDisplay(IniFile &ini, const DisplayAppearance &a)
{
    writeText(ini, kStandWord, a.word);
    writeText(ini, kStandPhonetic, a.phonetic);
    writeText(ini, kStandDefinition, a.definition);
    writeColor(ini, keys::kColorDisplayScreen, a.screen);
    writeColor(ini, keys::kColorDisplayControl, a.control);
}

void writeDisplayColors(IniFile &ini, const DisplayAppearance &a)
{
    // Fonts are left alone here; only the two panel colours and the three text colours are
    // written.
    writeColor(ini, keys::kColorDisplayScreen, a.screen);
    writeColor(ini, keys::kColorDisplayControl, a.control);
    writeColor(ini, keys::kColorStandWinEnu, a.word.color);
    writeColor(ini, keys::kColorStandWinYinbiao, a.phonetic.color);
    writeColor(ini, keys::kColorStandWinShiyi, a.definition.color);
}

MiniAppearance readMini(const IniFile &ini)
{
    return {readText(ini, kMiniWord), readText(ini, kMiniPhonetic), readText(ini, kMiniDefinition),
            readColor(ini, keys::kColorMiniWinBar1), readColor(ini, keys::kColorMiniWinBar2)};
}

void writeMini(IniFile &ini, const MiniAppearance &a)
{
    writeText(ini, kMiniWord, a.word);
    writeText(ini, kMiniPhonetic, a.phonetic);
    writeText(ini, kMiniDefinition, a.definition);
    writeColor(ini, keys::kColorMiniWinBar1, a.bar1);
    writeColor(ini, keys::kColorMiniWinBar2, a.bar2);
    // The panel key receives bar1 as well, so the panel behind the strip matches the top bar.
    writeColor(ini, keys::kColorMiniWin, a.bar1);
}

QFont withFamily(QFont font, const QString &family)
{
    QStringList families{family};
    // Case-insensitive comparison drops a fallback equal to the chosen family: for "noto sans",
    // "Noto Sans" is skipped, so no family appears twice.
    for (const QString &f : fallbackFamilies())
        if (f.compare(family, Qt::CaseInsensitive) != 0)
            families.append(f);
    font.setFamilies(families);
    return font;
}

void applyText(QLabel *label, const TextStyle &style)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, style.color);
    label->setPalette(pal);
    QFont f = label->font();
    if (!style.family.isEmpty())
        f = withFamily(f, style.family);
    // An out-of-range style size falls back to the label's current size rather than to a fixed
    // default.
    f.setPointSize(saneFontSize(style.pointSize, pointSizeOf(f)));
    label->setFont(f);
    // The label is resized to fit its new font and text.
    label->adjustSize();
}

TextStyle textOf(const QLabel *label)
{
    const QFont f = label->font();
    const QStringList families = f.families();
    // The first family is the chosen one withFamily put in front; family() is used only when the
    // list is empty.
    return {label->palette().color(QPalette::WindowText), families.isEmpty() ? f.family() : families.first(),
            pointSizeOf(f)};
}

void setBackground(QWidget *widget, const QColor &color)
{
    // Without auto-fill the palette's Window colour is not painted behind the widget.
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    pal.setColor(QPalette::WindowText, contrastingText(color));
    widget->setPalette(pal);
}

QColor backgroundOf(const QWidget *widget)
{
    return widget->palette().color(QPalette::Window);
}

QColor contrastingText(const QColor &background)
{
    // Perceived brightness (ITU-R BT.601 weights).
    const QColor c = background.toRgb();
    const int brightness = (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000;
    // Example: pure blue (0,0,255) gives 114*255/1000 = 29, so white text; yellow (255,255,0)
    // gives 886*255/1000 = 225, so black.
    return brightness < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace tarvel::appearance
