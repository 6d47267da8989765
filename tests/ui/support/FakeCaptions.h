#pragma once

#include "ui/platform/CaptionWriter.h"

#include <map>

namespace tarvel::test {

// Other programs' windows as a table: ids, captions and the one in front.
// A window not in the table is gone.
class FakeCaptions : public CaptionWriter {
public:
    std::map<WindowId, Caption> windows;
    WindowId active = 0;
    bool isAvailable = true;
    int writes = 0;

    bool available() const override { return isAvailable; }
    WindowId activeWindow() override { return active; }
    std::optional<Caption> caption(WindowId window) override
    {
        const auto it = windows.find(window);
        if (it == windows.end())
            return std::nullopt;
        return it->second;
    }
    bool setCaption(WindowId window, const Caption &caption) override
    {
        const auto it = windows.find(window);
        if (it == windows.end())
            return false;
        ++writes;
        it->second = caption;
        return true;
    }

    QString text(WindowId window) const
    {
        const auto it = windows.find(window);
        return it == windows.end() ? QString() : it->second.text;
    }
};

} // namespace tarvel::test
