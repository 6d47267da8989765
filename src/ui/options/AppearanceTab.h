#pragma once

#include "ui/base/Page.h"
#include "ui/base/Appearance.h"

#include <QPushButton>
#include <QWidget>

#include <array>

class QLabel;

namespace tarvel {

class AppContext;
class Asker;

// A button that shows a colour as its background; its caption stays
// readable on it.
class ColorSwatch : public QPushButton {
    Q_OBJECT
public:
    explicit ColorSwatch(const QString &caption, QWidget *parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

private:
    QColor m_color;
};

// Interface settings: the colours and fonts of the word display and of the
// mini window. The swatches change only through the pickers; apply shows
// them on screen and stores them, cancel takes the stored ones back.
class AppearanceTab : public QWidget {
    Q_OBJECT
public:
    explicit AppearanceTab(AppContext &ctx, Asker &asker, QWidget *parent = nullptr);

    // Fills the swatches from the settings and shows the stored colours and
    // fonts (start-up, and cancel).
    void load();
    // What the swatches hold.
    appearance::DisplayAppearance displaySwatches() const;
    appearance::MiniAppearance miniSwatches() const;

    // Fill the colour swatches with a ready-made light or dark scheme; the
    // fonts stay.
    void useTheme(bool dark);

    // Apply and cancel.
    void applyAppearance();
    void revertAppearance();

Q_SIGNALS:
    // The word display's and the mini window's colours and fonts to show.
    void displayAppearanceChanged(const tarvel::appearance::DisplayAppearance &a);
    void miniAppearanceChanged(const tarvel::appearance::MiniAppearance &a);
    void pageRequested(tarvel::Page page);

private:
    // One text's row: its colour swatch and font swatch, and the font the
    // font swatch shows.
    struct TextRow {
        ColorSwatch *color = nullptr;
        QPushButton *font = nullptr;
        QString family;
        int size = 10;
    };
    enum Text { StandWord, StandPhonetic, StandDefinition, MiniWord, MiniPhonetic, MiniDefinition, TextCount };

    void showSwatches(const appearance::DisplayAppearance &d, const appearance::MiniAppearance &m);
    void setText(TextRow &row, const appearance::TextStyle &style);
    appearance::TextStyle style(const TextRow &row) const;
    void pickColor(ColorSwatch *swatch);
    void pickFont(TextRow &row);
    void updatePreview();

    AppContext &m_ctx;
    Asker &m_asker;
    std::array<TextRow, TextCount> m_texts;
    ColorSwatch *m_display = nullptr;
    ColorSwatch *m_control = nullptr;
    ColorSwatch *m_bar1 = nullptr;
    ColorSwatch *m_bar2 = nullptr;
    QWidget *m_preview = nullptr;
    std::array<QLabel *, 3> m_previewTexts{};
};

} // namespace tarvel
