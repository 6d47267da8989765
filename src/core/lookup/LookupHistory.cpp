/*
 * Keeps visited words with a cursor m_at, which is -1 while the list is empty.
 */
#include "core/lookup/LookupHistory.h"

namespace tarvel::lookup {

void LookupHistory::visit(const QString &word)
{
    if (word.isEmpty() || current() == word)
        return;
    // Drops the words ahead of the cursor; with m_at at -1 this empties the list before appending.
    m_words.resize(m_at + 1);
    m_words.append(word);
    // Removing the oldest keeps at most kMaxWords (500), and the cursor then points at the newest,
    // index 499.
    if (m_words.size() > kMaxWords)
        m_words.removeFirst();
    m_at = m_words.size() - 1;
}

QString LookupHistory::back()
{
    if (!canGoBack())
        return {};
    return m_words.at(--m_at);
}

QString LookupHistory::forward()
{
    if (!canGoForward())
        return {};
    return m_words.at(++m_at);
}

} // namespace tarvel::lookup
