#pragma once

class QAction;
class QObject;

namespace tarvel {

// A row of the player's commands (tool bar, mini window, mini pop-up menu);
// a null one is not offered there.
struct PlayerCommands {
    QAction *first = nullptr;
    QAction *play = nullptr;
    QAction *pause = nullptr;
    QAction *pre = nullptr;
    QAction *next = nullptr;

    // The commands as actions of parent with these object names and the
    // player's captions and icons, disabled until the player connects them;
    // a null name makes no action.
    static PlayerCommands make(QObject *parent, const char *first, const char *play, const char *pause,
                               const char *pre, const char *next);
};

} // namespace tarvel
