#pragma once

#include "core/lookup/Dictionary.h"

#include <memory>

namespace tarvel::lookup {

// One dictionary's answer to a lookup.
struct Hit {
    QString dictionary; // its name
    Entry entry;
    QStringList block;  // its lines of the result page
    bool answers = true; // see Dictionary::answersAlone
};

// Everything a lookup found, in the order of the set's dictionaries.
struct LookupResult {
    QString word;
    std::vector<Hit> hits;
    // The names of the dictionaries that could not be read, each once: those
    // of the word, then those of its base word.
    QStringList failed;
    // Whether a dictionary that answers could not be read for the word
    // itself: a miss is then no answer.
    bool incomplete = false;
    // The base word the word is an inflected form of (empty when none) and
    // what the set holds for it.
    FormOf form;
    std::vector<Hit> baseHits;

    // A dictionary that answers holds the word.
    bool found() const { return answered(hits); }
    // A dictionary that answers holds the base word.
    bool baseFound() const { return answered(baseHits); }
    // The entry a lookup records for the word: the last answering hit's (in
    // first-hit mode the only one); nothing when not found.
    std::optional<DicEntry> entry() const { return lastAnswer(hits); }
    std::optional<DicEntry> baseEntry() const { return lastAnswer(baseHits); }

private:
    static bool answered(const std::vector<Hit> &hits);
    static std::optional<DicEntry> lastAnswer(const std::vector<Hit> &hits);
};

enum class SearchMode {
    FirstHit,        // the first dictionary that answers ends the search
    AllDictionaries, // every dictionary is asked
};

// Dictionaries in the order the user searches them. A value: cheap to make
// for each lookup from the dictionaries' shared objects.
class DictionarySet {
public:
    DictionarySet() = default;
    explicit DictionarySet(std::vector<std::shared_ptr<Dictionary>> dictionaries)
        : m_dictionaries(std::move(dictionaries))
    {
    }

    void append(std::shared_ptr<Dictionary> dictionary) { m_dictionaries.push_back(std::move(dictionary)); }
    const std::vector<std::shared_ptr<Dictionary>> &dictionaries() const { return m_dictionaries; }

    // Asks the dictionaries for word in order; in first-hit mode the first
    // one that answers ends the search (dictionaries that do not answer
    // alone before it still add their blocks). When a dictionary knows word
    // as an inflected form, its base word is looked up the same way.
    LookupResult lookUp(const QString &word, SearchMode mode) const;

    // Each dictionary's prefix matches in its order, the dictionaries in
    // set order, each word once, at most max. Leading blanks of prefix do
    // not count; a blank prefix matches nothing; a dictionary that cannot be
    // read matches nothing.
    QStringList prefixMatch(const QString &prefix, int max) const;

    // Up to max spellings close to word: the dictionaries' near words,
    // letter case ignored, each once (its spelling from the first dictionary
    // that has it), nearer first, then more common (ranks), then
    // alphabetical. A blank word, or a dictionary that cannot be read,
    // suggests nothing.
    QStringList spellingSuggestions(const QString &word, int max, const RankOf &ranks) const;

private:
    // The hits for word in order, the failures added to result.
    std::vector<Hit> hitsFor(const QString &word, SearchMode mode, LookupResult &result, bool &failedAnswering) const;

    std::vector<std::shared_ptr<Dictionary>> m_dictionaries;
};

} // namespace tarvel::lookup
