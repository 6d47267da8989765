/*
 * Builds the Platform the running program uses, filling each service slot from the desktop shell,
 * Qt voice and sound, message-box dialogs, tray, caption writer and taskbar factories.
 */
#include "ui/app/Platform.h"

#include "ui/app/CaptionWriter.h"
#include "ui/app/DesktopShell.h"
#include "ui/app/Dialogs.h"
#include "ui/app/TaskbarButton.h"
#include "ui/app/TrayIcon.h"
#include "ui/speech/QtMachineVoice.h"
#include "ui/speech/QtSoundPlayer.h"

namespace tarvel {

Platform Platform::system()
{
    Platform p;
    p.shell = DesktopShell::system();
    p.voice = QtMachineVoice::shared();
    // A new sound player is made on each call.
    p.sound = std::make_shared<QtSoundPlayer>();
    p.dialogs = dialogs::messageBoxes();
    p.tray = TrayIcon::system();
    p.captions = CaptionWriter::system();
    p.taskbar = TaskbarButton::system();
    return p;
}

} // namespace tarvel
