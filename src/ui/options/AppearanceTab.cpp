/*
 * Builds the appearance tab. Six text rows (word, phonetic and definition for the standard and the
 * mini window) each get a colour swatch and a font button, four more swatches hold the
 * backgrounds, and a preview shows the standard window. The swatches are the working state:
 * showSwatches writes appearance values into them, displaySwatches and miniSwatches read them
 * back, and each change through a picker or a theme ends in updatePreview. load reads Setup.ini
 * and emits both appearance signals; applyAppearance emits the swatches' values, then stores them
 * in one batch.
 */
#include "ui/options/AppearanceTab.h"

#include "core/base/AppContext.h"
#include "ui/base/Asker.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <iterator>

namespace tarvel {

namespace {

// The font button's caption; for example, family "Serif" and size 12 give "Serif, 12".
QString fontCaption(const QString &family, int size)
{
    return QStringLiteral("%1, %2").arg(family).arg(size);
}

} // namespace

ColorSwatch::ColorSwatch(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    // Every swatch has a colour before showSwatches or a picker sets one.
    setColor(Qt::white);
}

void ColorSwatch::setColor(const QColor &color)
{
    // Kept as RGB whatever form the picker or theme gave, so color() hands back an RGB colour.
    m_color = color.toRgb();
    // The caption colour comes from contrastingText, so it stays readable on any background.
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid palette(mid);"
                                 " padding: 4px 12px; }")
                      .arg(m_color.name(), appearance::contrastingText(m_color).name()));
}

AppearanceTab::AppearanceTab(AppContext &ctx, Asker &asker, QWidget *parent) : QWidget(parent), m_ctx(ctx), m_asker(asker)
{
    setObjectName(QStringLiteral("TabSheet7"));

    // Makes a swatch that opens the colour picker on itself when clicked.
    const auto colorSwatch = [this](const char *name, const QString &caption) {
        auto *s = new ColorSwatch(caption, this);
        s->setObjectName(QString::fromLatin1(name));
        connect(s, &QPushButton::clicked, this, [this, s] { pickColor(s); });
        return s;
    };
    // Fills m_texts[text]; the font button captures the index and looks the row up on each click,
    // so it always edits that slot of the array.
    const auto textRow = [&](Text text, const char *colorName, const char *fontName) {
        TextRow &row = m_texts[text];
        row.color = colorSwatch(colorName, QStringLiteral(u"颜色"));
        row.font = new QPushButton(QStringLiteral(u"字体,大小"), this);
        row.font->setObjectName(QString::fromLatin1(fontName));
        connect(row.font, &QPushButton::clicked, this, [this, text] { pickFont(m_texts[text]); });
    };
    textRow(StandWord, "PanelEnu", "PanelStandWinEnuFontName");
    textRow(StandPhonetic, "PanelYinbiaoColor", "PanelStandWinYinBiaoFontName");
    textRow(StandDefinition, "PanelZhongwenColor", "PanelStandWinShiyiFontName");
    textRow(MiniWord, "PanelMiniWinEnu", "PanelMiniWinEnuFontName");
    textRow(MiniPhonetic, "PanelMiniWinYinBiao", "PanelMiniWinYinBiaoFontName");
    textRow(MiniDefinition, "PanelMiniWinShiYi", "PanelMiniWinShiyiFontName");
    m_display = colorSwatch("PanelDisplay", QStringLiteral(u"显示台颜色"));
    m_control = colorSwatch("PanelControl", QStringLiteral(u"控制台颜色"));
    m_bar1 = colorSwatch("PanelMiniWinBar1", QStringLiteral(u"显示台颜色"));
    m_bar2 = colorSwatch("PanelMiniWinBar2", QStringLiteral(u"控制台颜色"));

    // Lays out one window's box. Label rows 0 to 3 are named StaticText firstCaption to
    // firstCaption+3. The three text rows starting at firstText go in rows 0 to 2, and the two
    // background swatches go in row 3. It relies on each window's word, phonetic and definition
    // being consecutive in Text.
    const auto group = [this](const char *name, const QString &caption, int firstCaption, Text firstText,
                              ColorSwatch *back1, ColorSwatch *back2) {
        auto *box = new QGroupBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        auto *grid = new QGridLayout(box);
        const QString captions[] = {QStringLiteral(u"英文"), QStringLiteral(u"音标"), QStringLiteral(u"中文"),
                                    QStringLiteral(u"背景")};
        for (int i = 0; i < 4; ++i) {
            auto *l = new QLabel(captions[i], box);
            l->setObjectName(QStringLiteral("StaticText%1").arg(firstCaption + i));
            grid->addWidget(l, i, 0);
        }
        for (int i = 0; i < 3; ++i) {
            const TextRow &row = m_texts[static_cast<size_t>(firstText + i)];
            grid->addWidget(row.color, i, 1);
            grid->addWidget(row.font, i, 2);
        }
        grid->addWidget(back1, 3, 1);
        grid->addWidget(back2, 3, 2);
        grid->setColumnStretch(2, 1);
        return box;
    };
    // The standard labels take StaticText1 to 4, the mini ones StaticText5 to 8.
    QGroupBox *stand = group("GroupBox10", QStringLiteral(u"标准窗口"), 1, StandWord, m_display, m_control);
    QGroupBox *mini = group("GroupBox11", QStringLiteral(u"迷你窗口"), 5, MiniWord, m_bar1, m_bar2);

    // How the display will look, from the standard window's swatches.
    m_preview = new QWidget(this);
    m_preview->setObjectName(QStringLiteral("AppearancePreview"));
    m_preview->setMinimumHeight(120);
    auto *previewLayout = new QVBoxLayout(m_preview);
    const QString samples[] = {QStringLiteral("serene"), QStringLiteral(u"[səˈriːn]"),
                               QStringLiteral(u"adj. 平静的，安详的")};
    // Three labels, one per sample; the samples array has the same length as m_previewTexts.
    for (size_t i = 0; i < m_previewTexts.size(); ++i) {
        m_previewTexts[i] = new QLabel(samples[i], m_preview);
        previewLayout->addWidget(m_previewTexts[i]);
    }
    previewLayout->addStretch();

    auto *apply = new QPushButton(QStringLiteral(u"应用"), this);
    apply->setObjectName(QStringLiteral("Button6"));
    auto *cancel = new QPushButton(QStringLiteral(u"取消"), this);
    cancel->setObjectName(QStringLiteral("Button5"));
    connect(apply, &QPushButton::clicked, this, &AppearanceTab::applyAppearance);
    connect(cancel, &QPushButton::clicked, this, &AppearanceTab::revertAppearance);

    auto *groups = new QHBoxLayout;
    groups->addWidget(stand);
    groups->addWidget(mini);
    auto *light = new QPushButton(QStringLiteral(u"浅色方案"), this);
    light->setObjectName(QStringLiteral("ThemeLight"));
    auto *dark = new QPushButton(QStringLiteral(u"深色方案"), this);
    dark->setObjectName(QStringLiteral("ThemeDark"));
    connect(light, &QPushButton::clicked, this, [this] { useTheme(false); });
    connect(dark, &QPushButton::clicked, this, [this] { useTheme(true); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(light);
    buttons->addWidget(dark);
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(m_preview, 1);
    layout->addLayout(buttons);

    // Defaults shown until load runs; an empty family means the row uses the tab's own font.
    showSwatches(appearance::DisplayAppearance{{Qt::black, {}, 20}, {Qt::black, {}, 20}, {Qt::black, {}, 20},
                                               Qt::white, Qt::black},
                 appearance::MiniAppearance{{Qt::white, {}, 10}, {Qt::white, {}, 8}, {Qt::white, {}, 10},
                                            Qt::gray, Qt::gray});
}

// Both signals are emitted even when nothing changed, so the word display and mini window follow
// the stored settings after start-up and after cancel.
void AppearanceTab::load()
{
    const IniFile &ini = m_ctx.setupIni();
    const appearance::DisplayAppearance d = appearance::readDisplay(ini);
    const appearance::MiniAppearance m = appearance::readMini(ini);
    showSwatches(d, m);
    Q_EMIT displayAppearanceChanged(d);
    Q_EMIT miniAppearanceChanged(m);
}

void AppearanceTab::showSwatches(const appearance::DisplayAppearance &d, const appearance::MiniAppearance &m)
{
    setText(m_texts[StandWord], d.word);
    setText(m_texts[StandPhonetic], d.phonetic);
    setText(m_texts[StandDefinition], d.definition);
    m_display->setColor(d.screen);
    m_control->setColor(d.control);
    setText(m_texts[MiniWord], m.word);
    setText(m_texts[MiniPhonetic], m.phonetic);
    setText(m_texts[MiniDefinition], m.definition);
    m_bar1->setColor(m.bar1);
    m_bar2->setColor(m.bar2);
    // The preview is redrawn once, after every swatch is set.
    updatePreview();
}

void AppearanceTab::setText(TextRow &row, const appearance::TextStyle &style)
{
    row.color->setColor(style.color);
    row.family = style.family;
    row.size = style.pointSize;
    // A text left at its designed font shows the family it is drawn in.
    row.font->setText(fontCaption(row.family.isEmpty() ? font().family() : row.family, row.size));
}

appearance::TextStyle AppearanceTab::style(const TextRow &row) const
{
    return {row.color->color(), row.family, row.size};
}

appearance::DisplayAppearance AppearanceTab::displaySwatches() const
{
    return {style(m_texts[StandWord]), style(m_texts[StandPhonetic]), style(m_texts[StandDefinition]),
            m_display->color(), m_control->color()};
}

appearance::MiniAppearance AppearanceTab::miniSwatches() const
{
    return {style(m_texts[MiniWord]), style(m_texts[MiniPhonetic]), style(m_texts[MiniDefinition]),
            m_bar1->color(), m_bar2->color()};
}

void AppearanceTab::pickColor(ColorSwatch *swatch)
{
    // Nothing changes when the picker returns no colour or an invalid one.
    if (const std::optional<QColor> c = m_asker.pickColor(this, swatch->color()); c && c->isValid()) {
        swatch->setColor(*c);
        updatePreview();
    }
}

void AppearanceTab::pickFont(TextRow &row)
{
    // The picker starts from the tab's font, with the row's family only if the row has one, and
    // always with the row's size.
    QFont preset = font();
    if (!row.family.isEmpty())
        preset = appearance::withFamily(preset, row.family);
    preset.setPointSize(row.size);
    const std::optional<QFont> picked = m_asker.pickFont(this, preset);
    if (!picked)
        return;
    // Only the family and the size are kept; a font sized in pixels is
    // taken at its size in points.
    const QStringList families = picked->families();
    // The first entry of families() wins, falling back to family(); an empty result keeps the
    // row's old family below.
    const QString family = families.isEmpty() ? picked->family() : families.first();
    setText(row, {row.color->color(), family.isEmpty() ? row.family : family,
                  appearance::saneFontSize(appearance::pointSizeOf(*picked), row.size)});
    updatePreview();
}

void AppearanceTab::updatePreview()
{
    // Only the standard window's values drive the preview; the mini swatches are not shown there.
    const appearance::DisplayAppearance d = displaySwatches();
    appearance::setBackground(m_preview, d.screen);
    const appearance::TextStyle *styles[] = {&d.word, &d.phonetic, &d.definition};
    for (size_t i = 0; i < m_previewTexts.size(); ++i) {
        // Each label is reset to the tab's font before its style is applied, matching setText,
        // where an empty family stands for the tab's font.
        m_previewTexts[i]->setFont(font());
        appearance::applyText(m_previewTexts[i], *styles[i]);
    }
}

void AppearanceTab::useTheme(bool dark)
{
    // Word, phonetic, definition, display, strip; mini word, phonetic,
    // definition, top bar, bottom bar.
    static const QColor light[] = {QColor(0, 0, 128),     QColor(153, 0, 0),     QColor(0, 102, 51),
                                   QColor(255, 255, 255), QColor(239, 235, 231), QColor(255, 255, 255),
                                   QColor(255, 255, 255), QColor(255, 255, 255), QColor(119, 2, 225),
                                   QColor(119, 2, 225)};
    static const QColor night[] = {QColor(135, 206, 250), QColor(255, 160, 122), QColor(144, 238, 144),
                                   QColor(32, 33, 36),    QColor(48, 49, 52),    QColor(230, 230, 230),
                                   QColor(255, 160, 122), QColor(144, 238, 144), QColor(48, 49, 52),
                                   QColor(32, 33, 36)};
    // Both tables hold ten colours in the order of swatches below, so c[i] lands on swatches[i];
    // font families and sizes are not touched.
    const QColor *c = dark ? night : light;
    ColorSwatch *const swatches[] = {m_texts[StandWord].color, m_texts[StandPhonetic].color,
                                     m_texts[StandDefinition].color, m_display, m_control,
                                     m_texts[MiniWord].color, m_texts[MiniPhonetic].color,
                                     m_texts[MiniDefinition].color, m_bar1, m_bar2};
    for (size_t i = 0; i < std::size(swatches); ++i)
        swatches[i]->setColor(c[i]);
    updatePreview();
}

void AppearanceTab::applyAppearance()
{
    const appearance::DisplayAppearance d = displaySwatches();
    const appearance::MiniAppearance m = miniSwatches();
    // The signals go out before the write, so the new look is on screen even when storing fails.
    Q_EMIT displayAppearanceChanged(d);
    Q_EMIT miniAppearanceChanged(m);
    const bool stored = m_asker.guarded(this, [&] {
        IniFile &ini = m_ctx.setupIni();
        // The display and mini values are written in one batch that is committed only after both
        // writes.
        IniFile::Batch batch(ini);
        appearance::writeDisplay(ini, d);
        appearance::writeMini(ini, m);
        batch.commit();
    });
    // The display page is requested only when the store succeeded.
    if (stored)
        Q_EMIT pageRequested(Page::Display);
}

void AppearanceTab::revertAppearance()
{
    // Reloading takes back any unapplied swatch changes and re-emits the stored look.
    load();
}

} // namespace tarvel
