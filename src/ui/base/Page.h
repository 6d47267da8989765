#pragma once

namespace tarvel {

// The main window's pages, in the order of their tabs.
enum class Page { Plan, Display, Lookup, Browse, Editor, Options, Statistics };

} // namespace tarvel
