/*
 * Holds a word-to-rank table that refresh rebuilds from scratch whenever changedText returns new
 * text; rankOf refreshes first, cachedRankOf only reads.
 */
#include "core/ecdict/WordRanks.h"

#include "core/ecdict/KeyedLines.h"

namespace tarvel::ecdict {

void WordRanks::refresh()
{
    const std::optional<QString> text = changedText(m_path, m_stamp);
    if (!text)
        return;
    // An empty text, as for a file that is gone, leaves the table empty, so every word then gets
    // kNoRank.
    m_ranks.clear();
    forEachKeyedLine(*text, [&](QStringView word, QStringView rest) {
        bool ok = false;
        const uint rank = rest.trimmed().toUInt(&ok);
        // Rank 0 and unparsable ranks are skipped; for a word listed twice the first line wins.
        if (ok && rank > 0 && !m_ranks.contains(word.toString()))
            m_ranks.insert(word.toString(), rank);
    });
}

std::uint32_t WordRanks::rankOf(const QString &word)
{
    refresh();
    return cachedRankOf(word);
}

} // namespace tarvel::ecdict
