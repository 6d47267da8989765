#pragma once

#include "ui/platform/WebEngineView.h"

namespace tarvel::webengine {

// Call from main() before the QApplication is created. The web engine's
// sandbox cannot run as root: only then is it turned off, and a line on
// stderr says so. For every other user it stays on.
void prepare();

// The same for test programs: the sandbox is turned off (said on stderr) and
// the engine gets a private runtime folder when XDG_RUNTIME_DIR is unusable.
void prepareForTests();

// Loads the web engine module on the first call (beside the program, else in
// the build folder) and gives its view maker; null when it cannot be loaded
// (said once on stderr). Loading sets up the OpenGL context the engine's
// views share, which a start-up without web pages never needs.
MakeWebEngineView viewFactory();

} // namespace tarvel::webengine
