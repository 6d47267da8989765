#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <vector>

namespace tarvel::lookup {

// How common a word is (lower case in, smaller is more common); kNoRank for
// a word the ranks do not know.
inline constexpr std::uint32_t kNoRank = UINT32_MAX;
using RankOf = std::function<std::uint32_t(const QString &folded)>;

// A headword close to a word that was not found.
struct SpellMatch {
    QString folded;         // the headword, case folded
    QString word;           // its spelling in the file, where the caller read it
    int distance = 0;       // edits from the typed word, case ignored
    std::uint32_t rank = kNoRank;
    std::uint32_t line = 0; // offset of the headword's line in its file

    // Nearer first, then more common, then alphabetical.
    bool operator<(const SpellMatch &o) const;
};

// The case-folded headwords of one dictionary held in memory for spelling
// suggestions, bucketed by length. A search only looks at the buckets within
// maxDistance of the word's length; in them a 32-bit letter-presence mask
// rules most headwords out with one XOR (an edit changes at most two bits),
// and the rest are measured with an edit distance cut off at maxDistance.
//
// The distance is the optimal string alignment distance: insertions,
// deletions, substitutions and swaps of two neighbouring letters count one
// each, so "recieve" is one edit from "receive", as a typist would see it.
class SpellTable {
public:
    // Headwords already case folded, with their line offsets; equal ones
    // keep the first line given (callers give the line they want shown).
    void add(const QString &folded, std::uint32_t line);
    // Ends the adding: buckets the words by length.
    void finish();

    bool empty() const { return m_lines.empty(); }
    std::size_t size() const { return m_lines.size(); }

    // Up to max headwords within maxDistance (at most 2) of word, case
    // ignored, best first (SpellMatch's order). Words longer than
    // kMaxWordLength suggest nothing.
    std::vector<SpellMatch> nearest(const QString &word, int maxDistance, int max, const RankOf &rankOf) const;

    // The scan every search is measured against: each headword's letters
    // read once (benchmarks).
    std::uint64_t scanAll() const;

    static constexpr int kMaxWordLength = 48;

private:
    struct Pending {
        QString folded;
        std::uint32_t line;
    };
    std::vector<Pending> m_pending;
    // All words' letters one after another, shortest words first.
    std::u16string m_text;
    std::vector<std::uint32_t> m_start; // where word i starts in m_text
    std::vector<std::uint32_t> m_mask;  // letter-presence mask of word i
    std::vector<std::uint32_t> m_lines; // line offset of word i
    // Words of length n are m_bucket[n] .. m_bucket[n + 1] - 1.
    std::vector<std::uint32_t> m_bucket;
};

// The optimal string alignment distance of a and b, or limit + 1 when it is
// larger than limit.
int boundedDistance(std::u16string_view a, std::u16string_view b, int limit);

} // namespace tarvel::lookup
