/*
 * Fills one Platform with the desktop's services. The voice is the process-wide shared instance,
 * the sound player and asker are new objects on each call, and browsers stays empty.
 */
#include "ui/platform/Platform.h"

#include "ui/platform/CaptionWriter.h"
#include "ui/platform/DesktopAsker.h"
#include "ui/platform/DesktopShell.h"
#include "ui/platform/TaskbarButton.h"
#include "ui/platform/TrayIcon.h"
#include "ui/platform/QtMachineVoice.h"
#include "ui/platform/QtSoundPlayer.h"

namespace tarvel {

Platform Platform::system()
{
    Platform p;
    p.shell = DesktopShell::system();
    p.voice = QtMachineVoice::shared();
    p.sound = std::make_shared<QtSoundPlayer>();
    p.asker = std::make_shared<DesktopAsker>();
    p.tray = TrayIcon::system();
    p.captions = CaptionWriter::system();
    p.taskbar = TaskbarButton::system();
    return p;
}

} // namespace tarvel
