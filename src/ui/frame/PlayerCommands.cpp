/*
 * Creates up to five player actions through widgets::action with parent, each starting disabled,
 * and returns them together in one PlayerCommands.
 */
#include "ui/frame/PlayerCommands.h"

#include "ui/base/Widgets.h"

#include <QAction>
#include <QString>

namespace tarvel {

PlayerCommands PlayerCommands::make(QObject *parent, const char *first, const char *play, const char *pause,
                                    const char *pre, const char *next)
{
    // The language layer gives the actions their texts and hints.
    const auto make = [parent](const char *name, const char *icon) -> QAction * {
        // A null name leaves that slot null, so that command is not offered where these actions
        // are used.
        if (!name)
            return nullptr;
        QAction *a = widgets::action(parent, name, QString(), icon);
        a->setEnabled(false);
        return a;
    };
    return {make(first, "media-skip-backward"), make(play, "media-playback-start"),
            make(pause, "media-playback-pause"), make(pre, "media-seek-backward"), make(next, "media-seek-forward")};
}

} // namespace tarvel
