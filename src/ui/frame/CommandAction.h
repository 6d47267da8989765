#pragma once

#include "ui/base/Dialogs.h"

#include <QAction>

namespace tarvel {

// Runs a command from a menu item, tool button or key. A checkable action
// has already inverted its own check mark when it is triggered; the commands
// set their check marks themselves, so the automatic inversion is undone
// first. An error the command throws is shown over owner.
template <typename F>
void runOnTrigger(QWidget *owner, QAction *action, F command)
{
    QObject::connect(action, &QAction::triggered, owner, [owner, action, command] {
        if (action->isCheckable())
            action->setChecked(!action->isChecked());
        dialogs::guarded(owner, command);
    });
    action->setEnabled(true);
}

} // namespace tarvel
