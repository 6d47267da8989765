#pragma once

#include "core/base/FileStamp.h"
#include "core/lookup/SpellTable.h"

#include <QHash>
#include <QString>

namespace tarvel::ecdict {

// How common words are, from the ranks file the ECDICT import writes (its
// contemporary-corpus rank, else its BNC rank): UTF-8 with BOM, one
// "word<TAB>rank" a line, words in lower case. Read at the first question and
// again when the file changes; a missing file knows no word.
class WordRanks {
public:
    explicit WordRanks(QString localPath) : m_path(std::move(localPath)) {}

    // The rank of a lower-case word (1 is the most common), or
    // lookup::kNoRank when the file has none.
    std::uint32_t rankOf(const QString &word);
    // Re-reads the file if it changed; rankOf does so itself, this is for a
    // caller that asks many words at once.
    void refresh();
    // rankOf without looking at the file.
    std::uint32_t cachedRankOf(const QString &word) const { return m_ranks.value(word, lookup::kNoRank); }

private:
    QString m_path;
    FileStamp m_stamp;
    QHash<QString, std::uint32_t> m_ranks;
};

} // namespace tarvel::ecdict
