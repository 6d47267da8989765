/*
 * Keeps one dictionary's case-folded headwords in a flat, length-bucketed table and finds those
 * within a small edit distance of a typed word. The caller adds words through add and must then
 * call finish once. finish sorts and removes duplicates, packs the letters into one string and
 * indexes them by length. After that, nearest only reads the table. It looks only at buckets of
 * nearby lengths, uses a letter-presence mask as a quick filter, checks the remaining words with
 * boundedDistance, and then ranks and trims the matches.
 */
#include "core/lookup/SpellTable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>

namespace tarvel::lookup {
namespace {

// Letters a to z set bits 0 to 25, and any other character sets one of bits 26 to 31 chosen by its
// code modulo 6. A substitution can clear one bit and set another, an insertion or deletion
// changes at most one bit, and a swap changes none. So two words d edits apart differ in at most
// 2·d bits.
std::uint32_t maskOf(std::u16string_view word)
{
    std::uint32_t mask = 0;
    for (const char16_t c : word) {
        if (c >= u'a' && c <= u'z')
            mask |= 1u << (c - u'a');
        else
            mask |= 1u << (26 + c % 6);
    }
    return mask;
}

std::u16string_view viewOf(const QString &s)
{
    // The view points into s's own buffer, so it is valid only while s lives unchanged.
    return {reinterpret_cast<const char16_t *>(s.utf16()), static_cast<std::size_t>(s.size())};
}

} // namespace

bool SpellMatch::operator<(const SpellMatch &o) const
{
    if (distance != o.distance)
        return distance < o.distance;
    // A word without a rank has kNoRank, the largest value, so it sorts after every ranked word at
    // the same distance.
    if (rank != o.rank)
        return rank < o.rank;
    return QStringView(folded).compare(QStringView(o.folded)) < 0;
}

int boundedDistance(std::u16string_view a, std::u16string_view b, int limit)
{
    const int n = int(a.size());
    const int m = int(b.size());
    // Every cell is capped at big, so any distance over limit reads as limit + 1.
    const int big = limit + 1;
    if (std::abs(n - m) > limit)
        return big;
    if (n == 0 || m == 0)
        return std::min(std::max(n, m), big);
    constexpr int kCols = SpellTable::kMaxWordLength + 8;
    // Words this long would overflow the fixed row arrays, so they count as too far.
    if (m >= kCols)
        return big;
    // back2 holds row i − 2, which the swap case needs. The three pointers rotate at the end of
    // each row, so no row is copied.
    std::array<std::array<int, kCols>, 3> rows; // two rows back, the last row, this row
    int *back2 = rows[0].data();
    int *prev = rows[1].data();
    int *cur = rows[2].data();
    for (int j = 0; j <= m; ++j)
        prev[j] = std::min(j, big);
    for (int i = 1; i <= n; ++i) {
        const int lo = std::max(1, i - limit);
        const int hi = std::min(m, i + limit);
        cur[0] = std::min(i, big);
        // Only cells j in [i − limit, i + limit] are computed. Setting the cell just outside each
        // edge of the band to big keeps the next row from reading old values there.
        if (lo > 1)
            cur[lo - 1] = big;
        int rowMin = cur[0];
        const char16_t ca = a[std::size_t(i - 1)];
        for (int j = lo; j <= hi; ++j) {
            const char16_t cb = b[std::size_t(j - 1)];
            int v = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (ca == cb ? 0 : 1)});
            // A swap of two neighbouring letters, such as "ie" against "ei", costs one edit taken
            // from two rows back. This is why "recieve" is 1 from "receive" rather than 2.
            if (i > 1 && j > 1 && ca == b[std::size_t(j - 2)] && a[std::size_t(i - 2)] == cb)
                v = std::min(v, back2[j - 2] + 1);
            v = std::min(v, big);
            cur[j] = v;
            rowMin = std::min(rowMin, v);
        }
        if (hi < m)
            cur[hi + 1] = big;
        // When no cell in the band is within limit, the search gives up on this pair early.
        if (rowMin > limit)
            return big;
        std::swap(back2, prev);
        std::swap(prev, cur);
    }
    return std::min(prev[m], big);
}

void SpellTable::add(const QString &folded, std::uint32_t line)
{
    m_pending.push_back({folded, line});
}

// The sort puts words in length order, so each length's words form one contiguous run. Because the
// sort is stable, an equal word added later falls right after the first one and is skipped below.
void SpellTable::finish()
{
    // Stable: of equal words the first one added stays.
    std::stable_sort(m_pending.begin(), m_pending.end(), [](const Pending &a, const Pending &b) {
        if (a.folded.size() != b.folded.size())
            return a.folded.size() < b.folded.size();
        return QStringView(a.folded).compare(QStringView(b.folded)) < 0;
    });
    m_text.clear();
    m_start.clear();
    m_mask.clear();
    m_lines.clear();
    m_bucket.clear();
    qsizetype longest = m_pending.empty() ? 0 : m_pending.back().folded.size();
    // Each word is counted at m_bucket[length + 1]. The prefix sum then turns m_bucket[len] into
    // the number of shorter words. For "a", "an" and "at", the counts [0,0,1,2] become [0,0,1,3],
    // so the length-2 words are indices 1 and 2.
    m_bucket.assign(std::size_t(longest) + 2, 0);
    const Pending *last = nullptr;
    for (const Pending &p : m_pending) {
        if (last && last->folded == p.folded)
            continue;
        last = &p;
        const std::u16string_view w = viewOf(p.folded);
        m_start.push_back(std::uint32_t(m_text.size()));
        m_text.append(w);
        m_mask.push_back(maskOf(w));
        m_lines.push_back(p.line);
        ++m_bucket[std::size_t(p.folded.size()) + 1];
    }
    std::partial_sum(m_bucket.begin(), m_bucket.end(), m_bucket.begin());
    // A closing entry lets word i's length be m_start[i + 1] − m_start[i], which scanAll relies
    // on.
    m_start.push_back(std::uint32_t(m_text.size()));
    m_text.shrink_to_fit();
    std::vector<Pending>().swap(m_pending);
}

std::vector<SpellMatch> SpellTable::nearest(const QString &word, int maxDistance, int max,
                                            const RankOf &rankOf) const
{
    std::vector<SpellMatch> found;
    const QString folded = word.toCaseFolded();
    const int n = int(folded.size());
    maxDistance = std::clamp(maxDistance, 0, 2);
    // m_bucket is empty until finish has run, so an unfinished table finds nothing.
    if (n == 0 || n > kMaxWordLength || max <= 0 || m_bucket.size() < 2)
        return found;
    const std::u16string_view q = viewOf(folded);
    const std::uint32_t qMask = maskOf(q);
    const int lastLength = int(m_bucket.size()) - 2;
    // Only lengths within maxDistance of n can match. For example, "recieve" (n = 7) at distance 2
    // scans buckets 5 to 9, capped at the longest headword.
    for (int len = std::max(1, n - maxDistance); len <= std::min(lastLength, n + maxDistance); ++len) {
        for (std::uint32_t i = m_bucket[std::size_t(len)]; i < m_bucket[std::size_t(len) + 1]; ++i) {
            if (std::popcount(qMask ^ m_mask[i]) > 2 * maxDistance)
                continue;
            const std::u16string_view w(m_text.data() + m_start[i], std::size_t(len));
            const int d = boundedDistance(q, w, maxDistance);
            if (d > maxDistance)
                continue;
            SpellMatch m;
            m.folded = QString(reinterpret_cast<const QChar *>(w.data()), qsizetype(w.size()));
            m.distance = d;
            m.line = m_lines[i];
            found.push_back(std::move(m));
        }
    }
    // Ranks are looked up only for words that matched, not for every word scanned.
    for (SpellMatch &m : found)
        m.rank = rankOf ? rankOf(m.folded) : kNoRank;
    const std::size_t keep = std::min(found.size(), std::size_t(max));
    // Only the best keep matches are fully sorted, and the rest are dropped.
    std::partial_sort(found.begin(), found.begin() + std::ptrdiff_t(keep), found.end());
    found.resize(keep);
    return found;
}

std::uint64_t SpellTable::scanAll() const
{
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i + 1 < m_start.size(); ++i) {
        for (std::uint32_t k = m_start[i]; k < m_start[i + 1]; ++k)
            sum += m_text[k];
    }
    return sum;
}

} // namespace tarvel::lookup
