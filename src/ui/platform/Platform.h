#pragma once

#include "ui/platform/DesktopShell.h"
#include "ui/platform/WebBrowser.h"

#include <memory>

namespace tarvel {

class Asker;
class CaptionWriter;
class MachineVoice;
class SoundPlayer;
class TaskbarButton;
class TrayIcon;

// The services of the desktop the main window uses, in one value: the real
// ones from system(), fakes in tests. A null service is left out (a null
// voice and sound player are silent).
struct Platform {
    // Opens documents and web addresses.
    std::unique_ptr<DesktopShell> shell;
    // Makes the lookup page's browsers; empty: the web engine's.
    WebBrowserFactory browsers;
    std::shared_ptr<MachineVoice> voice;
    std::shared_ptr<SoundPlayer> sound;
    // Every question to the user (message boxes, input box, file, colour and
    // font dialogs); never null.
    std::shared_ptr<Asker> asker;
    // The tray icon and the writer of the foreground window's caption;
    // null: none.
    std::shared_ptr<TrayIcon> tray;
    std::shared_ptr<CaptionWriter> captions;
    // The main window's taskbar button, taken off while the tray icon shows;
    // null: left as the desktop keeps it.
    std::shared_ptr<TaskbarButton> taskbar;

    // The desktop's own services: its shell, the web engine, the process's
    // machine voice, a Qt Multimedia player, the desktop's boxes and dialogs,
    // Qt's tray icon, the X11 captions and taskbar state (call after QApplication exists).
    static Platform system();
};

} // namespace tarvel
