/*
 * Finds a tab-separated field by skipping n tabs from the start of the line.
 */
#include "core/words/TabField.h"

#include "core/base/TarvelError.h"

namespace tarvel::words {

QString getTabField(const QString &line, int n)
{
    const QChar tab(u'\t');
    if (!line.contains(tab))
        return {};
    qsizetype start = 0;
    // For "a<tab>b<tab>c" with n=1, the field begins after the tab at index 1 and runs to the next
    // tab, giving "b". A negative n skips this loop and throws below.
    for (int i = 0; i < n; ++i) {
        const qsizetype next = line.indexOf(tab, start);
        if (next < 0 || n < 0)
            throw TarvelError("706", {QString::number(n)});
        start = next + 1;
    }
    if (n < 0)
        throw TarvelError("706", {QString::number(n)});
    const qsizetype end = line.indexOf(tab, start);
    return end < 0 ? line.mid(start) : line.mid(start, end - start);
}

} // namespace tarvel::words
