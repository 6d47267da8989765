#pragma once

#include "ui/base/Asker.h"

#include <QAction>

namespace tarvel {

// Runs a command from a menu item, tool button or key. A checkable action
// has already inverted its own check mark when it is triggered; the commands
// set their check marks themselves, so the automatic inversion is undone
// first. An error the command throws is shown over owner.
template <typename F>
void runOnTrigger(Asker &asker, QWidget *owner, QAction *action, F command)
{
    QObject::connect(action, &QAction::triggered, owner, [&asker, owner, action, command] {
        if (action->isCheckable())
            action->setChecked(!action->isChecked());
        asker.guarded(owner, command);
    });
    action->setEnabled(true);
}

} // namespace tarvel
