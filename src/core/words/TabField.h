#pragma once

#include <QString>

namespace tarvel::words {

// Field n (counted from 0) of a tab-separated line. A line that holds no tab
// has no fields: every n gives an empty string. Asking for a field past the
// last one throws TarvelError.
QString getTabField(const QString &line, int n);

} // namespace tarvel::words
