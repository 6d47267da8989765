#pragma once

#include "ui/frame/PlayerCommands.h"

#include <QWidget>

#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace tarvel {

struct MiniTexts;

// The mini window's rows: the menu button with the current word's three
// labels, and the nail, the lookup box, speech and the player. Hidden, and
// its commands disabled, until their owners connect them.
class MiniWindow : public QWidget {
    Q_OBJECT
public:
    // menu: the pop-up menu of the menu button and of the first row.
    explicit MiniWindow(QMenu *menu, QWidget *parent = nullptr);

    QLineEdit *input() const { return m_input; }
    QAction *speakAction() const { return m_speak; }
    // The first-word button is not one of the player's.
    const PlayerCommands &player() const { return m_player; }
    // Height of the first row (the word's row).
    int firstRowHeight() const;

    // The display's word, as the display shows it.
    void showTexts(const MiniTexts &texts);
    // A word found from the mini lookup box.
    void showFound(const QString &word, const QString &yinbiao, const QString &shiyi);

private:
    QWidget *m_firstRow = nullptr;
    std::array<QLabel *, 3> m_labels{};
    QLineEdit *m_input = nullptr;
    QAction *m_speak = nullptr;
    PlayerCommands m_player;
};

} // namespace tarvel
