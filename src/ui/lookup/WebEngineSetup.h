#pragma once

namespace tarvel::webengine {

// Call from main() before the QApplication is created. The web engine's
// sandbox cannot run as root: only then is it turned off, and a line on
// stderr says so. For every other user it stays on.
void prepare();

// The same for test programs: the sandbox is turned off (said on stderr) and
// the engine gets a private runtime folder when XDG_RUNTIME_DIR is unusable.
void prepareForTests();

} // namespace tarvel::webengine
