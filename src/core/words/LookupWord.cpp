/*
 * Collapses each run of blanks and control characters in a word into a single blank and trims both
 * ends.
 */
#include "core/words/LookupWord.h"

namespace tarvel::words {
namespace {

bool isBreak(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control;
}

} // namespace

QString normalizeWord(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool pendingBlank = false;
    for (const QChar c : text) {
        if (isBreak(c)) {
            // A break before any kept character leaves no blank, and a trailing one never adds
            // one.
            pendingBlank = !out.isEmpty();
            continue;
        }
        if (pendingBlank)
            out += QLatin1Char(' ');
        pendingBlank = false;
        out += c;
    }
    return out;
}

} // namespace tarvel::words
