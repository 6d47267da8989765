#pragma once

#include "core/lookup/DicIndex.h"
#include "core/words/DicCatalogue.h"

#include <QStringList>

namespace tarvel {

class AppContext;

// The dictionary search shared by the lookups and the word-list import: the
// found entry of the last hit and the search mode.
class DicSearch {
public:
    explicit DicSearch(AppContext &ctx) : m_ctx(ctx) {}

    // FoundWord, FoundYinBiao, FoundShiYi: overwritten by every hit.
    lookup::DicEntry found;
    // True: every ticked dictionary is searched; false: the first hit ends the search.
    bool searchAllDics = true;

    void clearFound() { found = {}; }

    // Local path of a dictionary by display name: AppPath\DicPath\[FileName]name.
    QString dicFilePath(const QString &dicName) const;

    // True when the dictionary holds word (first matching line with at least
    // three fields); sets the found entry and, when resultLines is given,
    // appends the dictionary's block to it. Throws TarvelError when the file
    // cannot be opened.
    bool findInDic(const QString &dicName, const QString &word, QStringList *resultLines = nullptr);

    // Searches the ticked items in list order; true when any of them holds word.
    // A dictionary that cannot be read (missing file, unreadable) is skipped
    // and named in failedDics; the others still answer.
    bool findInSearchedDics(const QList<CatalogueItem> &searched, const QString &word,
                            QStringList *resultLines = nullptr);

    // The headwords of the ticked dictionaries that start with prefix,
    // letter case ignored: each dictionary's in its order, the dictionaries
    // in list order, each word once, at most max. Leading blanks of prefix
    // do not count; a blank prefix suggests nothing. A dictionary that cannot
    // be read suggests nothing.
    QStringList suggestions(const QList<CatalogueItem> &searched, const QString &prefix, int max);

    // Up to max spellings close to a word the ticked dictionaries do not
    // hold: their headwords within two edits of it, letter case ignored,
    // each word once (its spelling from the first dictionary that has it),
    // nearer first, then more common (the ranks set by setRanks), then
    // alphabetical. A blank word, or a dictionary that cannot be read,
    // suggests nothing.
    QStringList spellingSuggestions(const QList<CatalogueItem> &searched, const QString &word, int max);
    // How common words are, for the order of spelling suggestions.
    void setRanks(lookup::RankOf ranks) { m_ranks = std::move(ranks); }

    // Display names of the dictionaries the last findInSearchedDics could
    // not read, each once, in list order.
    QStringList failedDics;

    lookup::DicIndexCache &indexes() { return m_indexes; }

private:
    AppContext &m_ctx;
    lookup::DicIndexCache m_indexes;
    lookup::RankOf m_ranks;
};

} // namespace tarvel
