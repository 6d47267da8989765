/*
 * Looks up words, prefixes and near spellings in the ticked items of a catalogue list, each
 * through the index m_indexes keeps per local path, which dicFilePath derives from the display
 * name. findInSearchedDics calls findInDic once per ticked item, and every hit overwrites the
 * shared found entry. Read failures are named in failedDics for whole-word searches but are
 * skipped silently by both kinds of suggestion.
 */
#include "core/lookup/DicSearch.h"

#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "core/lookup/ResultPage.h"
#include "core/words/WordBook.h"

namespace tarvel {

QString DicSearch::dicFilePath(const QString &dicName) const
{
    return wordbook::bookPath(m_ctx, wordbook::getFileName(m_ctx, dicName));
}

bool DicSearch::findInDic(const QString &dicName, const QString &word, QStringList *resultLines)
{
    // get makes or reuses the index for this path; find throws TarvelError when the file cannot be
    // opened, and this method lets that reach its caller.
    const std::optional<lookup::DicEntry> entry = m_indexes.get(dicFilePath(dicName)).find(word);
    if (!entry)
        return false;
    found = *entry;
    if (resultLines)
        resultLines->append(resultpage::dictionaryBlock(dicName, found.word, found.yinBiao, found.shiYi));
    return true;
}

bool DicSearch::findInSearchedDics(const QList<CatalogueItem> &searched, const QString &word,
                                   QStringList *resultLines)
{
    bool any = false;
    // Reset on each call, so failedDics names only this search's unreadable dictionaries.
    failedDics.clear();
    for (const CatalogueItem &item : searched) {
        if (!item.checked)
            continue;
        bool hit = false;
        try {
            hit = findInDic(item.name, word, resultLines);
        } catch (const TarvelError &) {
            if (!failedDics.contains(item.name))
                failedDics.append(item.name);
            continue;
        }
        if (hit) {
            any = true;
            // In all-dictionaries mode the loop goes on, so found ends as the entry of the last
            // ticked dictionary that hit.
            if (!searchAllDics)
                return true;
        }
    }
    return any;
}

QStringList DicSearch::suggestions(const QList<CatalogueItem> &searched, const QString &prefix, int max)
{
    QStringList out;
    qsizetype start = 0;
    // Only leading blanks are stripped: "ab " keeps its trailing blank and matches only headwords
    // that start with "ab ".
    while (start < prefix.size() && prefix.at(start).isSpace())
        ++start;
    const QString key = prefix.mid(start);
    if (key.trimmed().isEmpty())
        return out;
    for (const CatalogueItem &item : searched) {
        // Once out holds max words, the remaining items are passed over without their files being
        // read.
        if (!item.checked || out.size() >= max)
            continue;
        QStringList words;
        try {
            // Each dictionary is asked for the full max, since some of its words may already be in
            // out and be dropped.
            words = m_indexes.get(dicFilePath(item.name)).suggest(key, max);
        } catch (const TarvelError &) {
            continue;
        }
        for (const QString &w : words) {
            // The duplicate test is case-sensitive, so "Apple" from one dictionary and "apple"
            // from another both stay.
            if (out.size() < max && !out.contains(w))
                out.append(w);
        }
    }
    return out;
}

QStringList DicSearch::spellingSuggestions(const QList<CatalogueItem> &searched, const QString &word, int max)
{
    const QString key = word.trimmed();
    if (key.isEmpty() || max <= 0)
        return {};
    // Each dictionary's best max hold the best max of all of them: the
    // order depends on the word alone, not on the dictionary.
    std::vector<lookup::SpellMatch> all;
    for (const CatalogueItem &item : searched) {
        if (!item.checked)
            continue;
        try {
            std::vector<lookup::SpellMatch> near = m_indexes.get(dicFilePath(item.name)).nearWords(key, max, m_ranks);
            all.insert(all.end(), std::make_move_iterator(near.begin()), std::make_move_iterator(near.end()));
        } catch (const TarvelError &) {
        }
    }
    // Stable, so among equal matches the list order of the dictionaries stays, and the first one's
    // spelling wins the folded de-duplication below.
    std::stable_sort(all.begin(), all.end());
    QStringList out;
    QStringList folded;
    for (const lookup::SpellMatch &m : all) {
        if (out.size() >= max)
            break;
        // Case variants share a folded form, so only the first of them is suggested.
        if (folded.contains(m.folded))
            continue;
        folded.append(m.folded);
        out.append(m.word);
    }
    return out;
}

} // namespace tarvel
