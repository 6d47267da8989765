#pragma once

#include "core/lookup/DicIndex.h"
#include "core/lookup/SpellTable.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tarvel::lookup {

// What a dictionary holds for a headword: the headword, phonetic and
// definition a lookup records, and what else the dictionary's block shows
// (the details dictionary's English definition, analogy, synonyms, samples
// and antonyms, as stored).
struct Entry {
    QString word;
    QString yinBiao;
    QString shiYi;
    QStringList more;

    DicEntry basic() const { return {word, yinBiao, shiYi}; }
    bool operator==(const Entry &) const = default;
};

// A headword a word is an inflected form of ("went" of "go").
struct FormOf {
    QString base;
    // ECDICT's letters of the kinds of form, in its order: p past tense,
    // d past participle, i present participle, 3 third person singular,
    // r comparative, t superlative, s plural. Empty when not known.
    QString kinds;

    bool operator==(const FormOf &) const = default;
};

// One source a lookup consults. A dictionary that cannot be read says so by
// throwing TarvelError from find or prefixMatch; the set it belongs to names
// it among the failed ones and asks the others all the same.
class Dictionary {
public:
    virtual ~Dictionary() = default;

    // The name its block and the failure messages show.
    virtual QString name() const = 0;

    // The entry of exactly this headword, or nothing.
    virtual std::optional<Entry> find(const QString &word) = 0;

    // The lines of the result page for an entry this dictionary found.
    virtual QStringList block(const Entry &entry) const = 0;

    // Up to max headwords that start with prefix, letter case ignored, for
    // the suggestions while typing.
    virtual QStringList prefixMatch(const QString &prefix, int max) = 0;

    // Up to max headwords near a misspelt word, best first (see SpellTable).
    // A dictionary without a spelling table suggests nothing.
    virtual std::vector<SpellMatch> nearWords(const QString & /*word*/, int /*max*/, const RankOf & /*rankOf*/)
    {
        return {};
    }

    // The headword word is an inflected form of, when this dictionary knows
    // it; an empty base otherwise.
    virtual FormOf formOf(const QString & /*word*/) { return {}; }

    // Whether a hit here answers a lookup. One that does not only adds its
    // block to a page other dictionaries answer: a hit in it alone is a
    // miss, and its entry is never the one recorded.
    virtual bool answersAlone() const { return true; }
};

} // namespace tarvel::lookup
