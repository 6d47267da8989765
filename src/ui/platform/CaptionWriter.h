#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace tarvel {

// Other programs' windows: which one is in front, and its caption.
class CaptionWriter {
public:
    using WindowId = quint64;

    // A window's caption as the window system keeps it.
    struct Caption {
        QString text;
        // The window set the desktop's Unicode name (_NET_WM_NAME on X11);
        // false: only the old-style name, and writing this caption back
        // takes the Unicode name away again.
        bool unicodeName = true;
        bool operator==(const Caption &) const = default;
    };

    virtual ~CaptionWriter() = default;

    // Whether other programs' captions can be read and written here.
    virtual bool available() const = 0;
    // The window in front; 0 when there is none or it is not known.
    virtual WindowId activeWindow() = 0;
    // The window's caption; nothing when the window is gone.
    virtual std::optional<Caption> caption(WindowId window) = 0;
    // Writes the caption; false when the window is gone.
    virtual bool setCaption(WindowId window, const Caption &caption) = 0;

    // The X11 server's windows, through Qt's connection to it; where the
    // program does not run on X11 the writer is not available and does
    // nothing.
    static std::shared_ptr<CaptionWriter> system();
};

} // namespace tarvel
