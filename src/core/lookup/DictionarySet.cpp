/*
 * Asks a set's dictionaries in order and gathers their hits, block lines and failures into one
 * LookupResult. lookUp runs hitsFor for the word, then takes the base word from the first
 * dictionary whose formOf gives one and runs hitsFor again for that base, adding to the same
 * failed list. Prefix and spelling suggestions merge each dictionary's answers in set order.
 */
#include "core/lookup/DictionarySet.h"

#include "core/base/TarvelError.h"

#include <algorithm>

namespace tarvel::lookup {

// Only answering hits count: hits solely from dictionaries that do not answer alone leave found()
// false.
bool LookupResult::answered(const std::vector<Hit> &hits)
{
    return std::any_of(hits.begin(), hits.end(), [](const Hit &h) { return h.answers; });
}

std::optional<DicEntry> LookupResult::lastAnswer(const std::vector<Hit> &hits)
{
    // Scanned from the end, so hits A (answers), B (does not), C (answers) give C's entry.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        if (it->answers)
            return it->entry.basic();
    }
    return std::nullopt;
}

std::vector<Hit> DictionarySet::hitsFor(const QString &word, SearchMode mode, LookupResult &result,
                                        bool &failedAnswering) const
{
    std::vector<Hit> hits;
    for (const std::shared_ptr<Dictionary> &dic : m_dictionaries) {
        std::optional<Entry> entry;
        try {
            entry = dic->find(word);
        } catch (const TarvelError &) {
            const QString name = dic->name();
            if (!result.failed.contains(name))
                result.failed.append(name);
            // A failure in a dictionary that cannot answer alone leaves the result complete, since
            // its hit could not have decided the lookup.
            if (dic->answersAlone())
                failedAnswering = true;
            continue;
        }
        if (!entry)
            continue;
        const bool answers = dic->answersAlone();
        hits.push_back({dic->name(), *entry, dic->block(*entry), answers});
        // A non-answering hit never stops the search, so in first-hit mode every dictionary up to
        // the first answering one adds its block.
        if (answers && mode == SearchMode::FirstHit)
            break;
    }
    return hits;
}

LookupResult DictionarySet::lookUp(const QString &word, SearchMode mode) const
{
    LookupResult result;
    result.word = word;
    result.hits = hitsFor(word, mode, result, result.incomplete);
    for (const std::shared_ptr<Dictionary> &dic : m_dictionaries) {
        // Asked even when the word itself was found; the first dictionary giving a non-empty base
        // decides it.
        result.form = dic->formOf(word);
        if (!result.form.base.isEmpty())
            break;
    }
    if (!result.form.base.isEmpty()) {
        bool ignored = false;
        // Failures while looking up the base are added to failed but do not make the result
        // incomplete.
        result.baseHits = hitsFor(result.form.base, mode, result, ignored);
    }
    return result;
}

QStringList DictionarySet::prefixMatch(const QString &prefix, int max) const
{
    QStringList out;
    qsizetype start = 0;
    while (start < prefix.size() && prefix.at(start).isSpace())
        ++start;
    const QString key = prefix.mid(start);
    if (key.trimmed().isEmpty())
        return out;
    for (const std::shared_ptr<Dictionary> &dic : m_dictionaries) {
        if (out.size() >= max)
            break;
        QStringList words;
        try {
            words = dic->prefixMatch(key, max);
        } catch (const TarvelError &) {
            continue;
        }
        for (const QString &w : words) {
            if (out.size() < max && !out.contains(w))
                out.append(w);
        }
    }
    return out;
}

QStringList DictionarySet::spellingSuggestions(const QString &word, int max, const RankOf &ranks) const
{
    const QString key = word.trimmed();
    // A max of zero or below returns nothing before any dictionary is asked.
    if (key.isEmpty() || max <= 0)
        return {};
    // Each dictionary's best max hold the best max of all of them: the
    // order depends on the word alone, not on the dictionary.
    std::vector<SpellMatch> all;
    for (const std::shared_ptr<Dictionary> &dic : m_dictionaries) {
        try {
            std::vector<SpellMatch> near = dic->nearWords(key, max, ranks);
            all.insert(all.end(), std::make_move_iterator(near.begin()), std::make_move_iterator(near.end()));
        } catch (const TarvelError &) {
        }
    }
    // Stable, so equal matches keep set order and the first dictionary's spelling is the one kept
    // below.
    std::stable_sort(all.begin(), all.end());
    QStringList out;
    QStringList folded;
    for (const SpellMatch &m : all) {
        if (out.size() >= max)
            break;
        if (folded.contains(m.folded))
            continue;
        folded.append(m.folded);
        out.append(m.word);
    }
    return out;
}

} // namespace tarvel::lookup
