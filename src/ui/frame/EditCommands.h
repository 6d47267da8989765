#pragma once

namespace tarvel::editcommands {

// The Edit menu's commands on the focused text box (a combo box's line
// too): copy its selection, delete it unless the box is read-only.
void copySelection();
void deleteSelection();

} // namespace tarvel::editcommands
