#pragma once

class QAction;

namespace tarvel {

// A row of the player's commands (tool bar, mini window, mini pop-up menu);
// a null one is not offered there.
struct PlayerCommands {
    QAction *first = nullptr;
    QAction *play = nullptr;
    QAction *pause = nullptr;
    QAction *pre = nullptr;
    QAction *next = nullptr;
};

} // namespace tarvel
