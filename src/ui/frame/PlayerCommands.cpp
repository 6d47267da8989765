#include "ui/frame/PlayerCommands.h"

#include "ui/base/Widgets.h"

#include <QAction>
#include <QString>

namespace tarvel {

PlayerCommands PlayerCommands::make(QObject *parent, const char *first, const char *play, const char *pause,
                                    const char *pre, const char *next)
{
    const auto make = [parent](const char *name, const QString &caption, const char *icon) -> QAction * {
        if (!name)
            return nullptr;
        QAction *a = widgets::action(parent, name, caption, icon);
        a->setEnabled(false);
        return a;
    };
    return {make(first, QStringLiteral(u"第一个"), "media-skip-backward"),
            make(play, QStringLiteral(u"开始"), "media-playback-start"),
            make(pause, QStringLiteral(u"暂停"), "media-playback-pause"),
            make(pre, QStringLiteral(u"上一个"), "media-seek-backward"),
            make(next, QStringLiteral(u"下一个"), "media-seek-forward")};
}

} // namespace tarvel
