#pragma once

#include "ui/frame/PlayerCommands.h"

#include <QColor>
#include <QPoint>
#include <QWidget>

#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;

namespace tarvel {

class IniFile;
struct MiniTexts;
namespace appearance {
struct MiniAppearance;
}

// The strip's colours: the panel's and the two rows' backgrounds and the
// three labels' text.
struct MiniColors {
    QColor panel;
    QColor bar1;
    QColor bar2;
    QColor enu;
    QColor yinBiao;
    QColor shiYi;
    bool operator==(const MiniColors &) const = default;
};

// The mini window's rows: the menu button with the current word's three
// labels, and the nail, the lookup box, speech and the player. Hidden, and
// its commands disabled, until their owners connect them.
//
// Only the first row shows while the strip is collapsed; moving the mouse
// over the first row expands it, moving it over the second row's background
// collapses it again unless the nail is pressed.
class MiniWindow : public QWidget {
    Q_OBJECT
public:
    // menu: the pop-up menu of the menu button and of the first row.
    explicit MiniWindow(QMenu *menu, QWidget *parent = nullptr);

    QLineEdit *input() const { return m_input; }
    QAction *speakAction() const { return m_speak; }
    QAction *nailAction() const { return m_nail; }
    QAction *returnAction() const { return m_returnNormal; }
    QAction *closeAction() const { return m_close; }
    const PlayerCommands &player() const { return m_player; }
    // Height of the first row (the word's row).
    int firstRowHeight() const;
    // The strip's height collapsed and expanded.
    int collapsedHeight() const { return firstRowHeight(); }
    int expandedHeight() const;

    bool expanded() const { return m_expanded; }
    // Shows or hides the second row; heightWanted tells the new height.
    void setExpanded(bool expanded);

    // Puts the answer buttons at the end of the second row.
    void addAnswerButtons(QWidget *buttons);
    // The display's word, as the display shows it.
    void showTexts(const MiniTexts &texts);
    // A word found from the mini lookup box.
    void showFound(const QString &word, const QString &yinbiao, const QString &shiyi);

    MiniColors colors() const;
    void setColors(const MiniColors &colors);
    // Colours and fonts from Setup.ini; stored colours outside the colour
    // range and font sizes outside the font size range give the defaults.
    void readAppearance(const IniFile &ini);
    // Colours and fonts chosen on the appearance page.
    void applyAppearance(const appearance::MiniAppearance &a);
    // Stores the six colours.
    void writeColors(IniFile &ini) const;

Q_SIGNALS:
    // A click on the first row or its labels: the shown word is marked.
    void wordClicked();
    // The strip wants the window this high (collapsed or expanded).
    void heightWanted(int height);
    // The first row is dragged with the left button: the window moves by delta.
    void dragged(const QPoint &delta);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The appearance with the panel's colour.
    void apply(const appearance::MiniAppearance &a, const QColor &panel);
    bool onFirstRow(QObject *o) const;
    bool onSecondRow(QObject *o) const;
    void watch(QWidget *w);

    QWidget *m_firstRow = nullptr;
    QWidget *m_secondRow = nullptr;
    QToolBar *m_wordBar = nullptr;
    QToolBar *m_commandBar = nullptr;
    std::array<QLabel *, 3> m_labels{};
    std::array<QAction *, 3> m_labelActions{};
    QLineEdit *m_input = nullptr;
    QAction *m_speak = nullptr;
    QAction *m_nail = nullptr;
    QAction *m_returnNormal = nullptr;
    QAction *m_close = nullptr;
    PlayerCommands m_player;
    bool m_expanded = true;
    // Where the left button went down on the first row, in global coordinates.
    QPoint m_dragOrigin;
    bool m_dragging = false;
    // The next left release ends a double-click.
    bool m_doubleClicked = false;
    // The last mouse event handled: one the labels pass on to their bar is
    // handled once.
    struct MouseSeen {
        int type = 0;
        quint64 timestamp = 0;
        QPoint global;
        bool operator==(const MouseSeen &) const = default;
    };
    MouseSeen m_lastMouse;
    // The pointer has moved within the second row since the last expand.
    bool m_movedInSecondRow = false;
    QPoint m_lastSecondRowPos;
};

} // namespace tarvel
