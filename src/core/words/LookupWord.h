#pragma once

#include <QString>

namespace tarvel::words {

// A typed or pasted word in the form the lookups and the files that record
// words accept: every run of blanks, tabs, line breaks and other control
// characters becomes one blank, and blanks at either end are dropped. Empty
// when nothing else is left, which callers refuse. A tab or a line break can
// therefore never reach a tab-separated line or an index key.
QString normalizeWord(const QString &text);

} // namespace tarvel::words
