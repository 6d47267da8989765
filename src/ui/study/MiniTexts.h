#pragma once

#include <QString>

namespace tarvel {

// What the mini window's three labels show of the display: the texts in
// their short padding and which of them are shown.
struct MiniTexts {
    QString word;
    QString phonetic;
    QString definition;
    bool wordShown = true;
    bool phoneticShown = true;
    bool definitionShown = true;
    // The delayed definition has come: it sits at the label's bottom.
    bool definitionAtBottom = false;
};

} // namespace tarvel
