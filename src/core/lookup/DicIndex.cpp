/*
 * Looks up tab-separated dictionary files without holding their text: each DicFileIndex keeps
 * 64-bit keys (headword hash over line offset) for exact find, headword-sorted offsets for prefix
 * suggest, and a SpellTable for nearWords, reading matching lines back from disk. Each table set
 * is rebuilt when the file's FileStamp changes, and makeTables builds both sets in one go for
 * adopt to install. DicIndexCache hands out one shared index per path, while scanDicFile and
 * scanSuggestions answer the same questions by reading the whole file.
 */
#include "core/lookup/DicIndex.h"

#include "core/base/CodePage.h"
#include "core/base/TarvelError.h"
#include "core/base/TextFile.h"
#include "core/words/TabField.h"

#include <algorithm>
#include <cstring>

namespace tarvel::lookup {
namespace {

std::uint32_t hashBytes(const char *data, qsizetype len)
{
    // qHashBits with seed 0, cut to 32 bits so it fits the high half of a key.
    return static_cast<std::uint32_t>(qHashBits(data, static_cast<size_t>(len), 0));
}

// Stable sort of the keys by their high half (two 16-bit passes).
void sortByHash(std::vector<std::uint64_t> &keys)
{
    // LSD radix sort, bits 32-47 then 48-63, each pass stable, so keys end up ordered by hash
    // while equal hashes keep file order. count is shifted by one so that after the running sum
    // count[d] is where the next key with digit d goes; digits 2, 0, 2 give count[0]=0 and
    // count[2]=1, placing the keys at 1, 0 and 2.
    std::vector<std::uint64_t> tmp(keys.size());
    for (int shift : {32, 48}) {
        std::vector<std::size_t> count(65537, 0);
        for (std::uint64_t k : keys)
            ++count[((k >> shift) & 0xFFFF) + 1];
        for (std::size_t i = 1; i < count.size(); ++i)
            count[i] += count[i - 1];
        for (std::uint64_t k : keys)
            tmp[count[(k >> shift) & 0xFFFF]++] = k;
        keys.swap(tmp);
    }
}

// Field 0 of a line's bytes (up to its first tab), decoded.
QString headOf(const QByteArray &line, bool utf8)
{
    const qsizetype tab = line.indexOf('\t');
    return decodeLine(tab < 0 ? line : line.left(tab), utf8);
}

// A line of at least three fields: one find() can hit.
bool hittable(const char *line, qsizetype len)
{
    const auto *tab1 = static_cast<const char *>(std::memchr(line, '\t', static_cast<size_t>(len)));
    if (!tab1)
        return false;
    // True when a second tab follows the first, whatever lies between or after them.
    const qsizetype rest = len - (tab1 - line) - 1;
    return rest > 0 && std::memchr(tab1 + 1, '\t', static_cast<size_t>(rest));
}

// Entry of a line known to have at least three fields.
DicEntry entryOf(const QString &line)
{
    return {words::getTabField(line, 0), words::getTabField(line, 1), words::getTabField(line, 2)};
}

void checkSize(const QFile &file, const QString &path)
{
    // Offsets are stored in 32 bits, so a file of 4 GiB or more is refused.
    if (file.size() >= (qint64(1) << 32))
        throw TarvelError(QStringLiteral("%1 is too large").arg(path));
}

// The hash table of find(): hash of field 0 in the high half, line offset in
// the low half, for every line of at least three fields.
std::vector<std::uint64_t> hashKeys(QFile &file, const QString &path, bool &utf8)
{
    checkSize(file, path);
    std::vector<std::uint64_t> keys;
    // A guess of one line per 32 bytes; shrink_to_fit later gives back what is unused.
    keys.reserve(static_cast<size_t>(file.size() / 32 + 16));
    forEachLine(file, utf8, [&](const char *line, qsizetype len, std::int64_t offset) {
        if (!hittable(line, len))
            return; // fewer than three fields: never a hit
        const auto *tab1 = static_cast<const char *>(std::memchr(line, '\t', static_cast<size_t>(len)));
        // Hash of the raw bytes before the first tab, in the file's own encoding, so find must
        // encode the word the same way.
        keys.push_back((std::uint64_t(hashBytes(line, tab1 - line)) << 32) | std::uint64_t(offset));
    });
    sortByHash(keys);
    keys.shrink_to_fit();
    return keys;
}

// The order of suggest(): offsets of the lines find() can hit, by case-folded
// headword, file order among equal ones; and the spelling table of the same
// headwords.
struct SortedTables {
    std::vector<std::uint32_t> sorted;
    SpellTable spell;
};

SortedTables sortedHeads(QFile &file, const QString &path, bool &utf8)
{
    checkSize(file, path);
    struct Row {
        QString key;
        std::uint32_t offset;
        bool lower; // spelt as its key: the spelling a suggestion shows first
    };
    std::vector<Row> rows;
    forEachLine(file, utf8, [&](const char *line, qsizetype len, std::int64_t offset) {
        if (!hittable(line, len))
            return;
        const auto *tab = static_cast<const char *>(std::memchr(line, '\t', static_cast<size_t>(len)));
        if (tab == line)
            return; // an empty headword suggests nothing
        const QString head = decodeLine(QByteArray::fromRawData(line, tab - line), utf8);
        QString key = head.toCaseFolded();
        // lower is true when folding changes nothing, as for "apple" but not "Apple".
        const bool lower = key == head;
        rows.push_back({std::move(key), static_cast<std::uint32_t>(offset), lower});
    });
    std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        const int c = QStringView(a.key).compare(QStringView(b.key));
        // Ties on the folded key fall back to the offset, keeping file order.
        return c != 0 ? c < 0 : a.offset < b.offset;
    });
    SortedTables t;
    t.sorted.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        t.sorted.push_back(rows[i].offset);
        // Every row's offset enters sorted, but each folded key reaches the spelling table once,
        // at its first row.
        if (i > 0 && rows[i].key == rows[i - 1].key)
            continue;
        // Of the spellings of one word, the lower-case one, else the first.
        std::size_t pick = i;
        // "Apple" at offset 10 and "apple" at 50 share the key "apple": sorted gets 10 then 50,
        // and the spelling table gets 50.
        for (std::size_t k = i; k < rows.size() && rows[k].key == rows[i].key; ++k) {
            if (rows[k].lower) {
                pick = k;
                break;
            }
        }
        t.spell.add(rows[i].key, rows[pick].offset);
    }
    // Frees the rows' strings before finish runs.
    std::vector<Row>().swap(rows);
    t.spell.finish();
    return t;
}

} // namespace

void DicFileIndex::build(QFile &file)
{
    m_keys.clear();
    // m_built is cleared before hashing, so a throw from checkSize or the read leaves the next
    // find to rebuild.
    m_built = false;
    m_keys = hashKeys(file, m_path, m_utf8);
    m_stamp = FileStamp::of(file);
    m_built = true;
    ++m_builds;
}

std::optional<DicEntry> DicFileIndex::find(const QString &word)
{
    QFile file;
    openForReading(file, m_path);
    const FileStamp stamp = FileStamp::of(file);
    if (!m_built || stamp != m_stamp)
        build(file);

    // The word is encoded as the file is, UTF-8 or CP936, to match the hashed bytes.
    const QByteArray key = m_utf8 ? word.toUtf8() : cp936::encode(word);
    const std::uint64_t h = hashBytes(key.constData(), key.size());
    // Keys are ordered by their high half only, yet lower_bound on h << 32 still finds the first
    // key of hash h: every key with that hash is at least h << 32, and every key of a smaller hash
    // is below it.
    auto it = std::lower_bound(m_keys.begin(), m_keys.end(), h << 32);
    for (; it != m_keys.end() && (*it >> 32) == h; ++it) {
        const QByteArray line = readLineAt(file, std::int64_t(*it & 0xFFFFFFFFu));
        const qsizetype tab = line.indexOf('\t');
        // Hashes can collide, so the line's headword bytes must equal the key exactly; the match
        // is case-sensitive, and the first such line in file order wins.
        if (tab == key.size() && std::memcmp(line.constData(), key.constData(), size_t(tab)) == 0)
            return entryOf(decodeLine(line, m_utf8));
    }
    return std::nullopt;
}

void DicFileIndex::buildSorted(QFile &file)
{
    m_sorted.clear();
    m_spell = SpellTable();
    m_sortedBuilt = false;
    SortedTables t = sortedHeads(file, m_path, m_utf8);
    m_sorted = std::move(t.sorted);
    m_spell = std::move(t.spell);
    m_sortedStamp = FileStamp::of(file);
    m_sortedBuilt = true;
}

DicFileTables DicFileIndex::makeTables(const QString &localPath)
{
    QFile file;
    openForReading(file, localPath);
    DicFileTables t;
    // One stamp, taken before either table set is built, stands for both.
    t.stamp = FileStamp::of(file);
    t.keys = hashKeys(file, localPath, t.utf8);
    SortedTables sorted = sortedHeads(file, localPath, t.utf8);
    t.sorted = std::move(sorted.sorted);
    t.spell = std::move(sorted.spell);
    return t;
}

void DicFileIndex::adopt(DicFileTables tables)
{
    // Only a table set not yet built is taken; one already built stays as it is.
    if (!m_built) {
        m_keys = std::move(tables.keys);
        m_stamp = tables.stamp;
        m_utf8 = tables.utf8;
        m_built = true;
        ++m_builds;
    }
    if (!m_sortedBuilt) {
        m_sorted = std::move(tables.sorted);
        m_spell = std::move(tables.spell);
        m_sortedStamp = tables.stamp;
        // m_utf8 is shared by both sets, so each adopted set brings its flag along.
        m_utf8 = tables.utf8;
        m_sortedBuilt = true;
    }
}

QStringList DicFileIndex::suggest(const QString &prefix, int max)
{
    QStringList out;
    // An empty prefix or a max of zero or less gives no suggestions.
    if (prefix.isEmpty() || max <= 0)
        return out;
    QFile file;
    openForReading(file, m_path);
    const FileStamp stamp = FileStamp::of(file);
    if (!m_sortedBuilt || stamp != m_sortedStamp)
        buildSorted(file);

    const QString key = prefix.toCaseFolded();
    auto keyAt = [&](std::uint32_t offset) { return headOf(readLineAt(file, offset), m_utf8); };
    // Binary search over offsets: each probe reads that line's headword from disk and folds it,
    // matching the order sortedHeads built.
    auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), key, [&](std::uint32_t offset, const QString &k) {
        return QStringView(keyAt(offset).toCaseFolded()).compare(QStringView(k)) < 0;
    });
    for (; it != m_sorted.end() && out.size() < max; ++it) {
        const QString word = keyAt(*it);
        // Offsets are sorted by folded key, so the first headword not starting with the prefix
        // ends the run.
        if (!word.toCaseFolded().startsWith(key))
            break;
        // Only identical spellings are dropped; "Apple" and "apple" both appear, in file order.
        if (!out.contains(word))
            out.append(word);
    }
    return out;
}

std::vector<SpellMatch> DicFileIndex::nearWords(const QString &word, int max, const RankOf &rankOf)
{
    QFile file;
    openForReading(file, m_path);
    const FileStamp stamp = FileStamp::of(file);
    if (!m_sortedBuilt || stamp != m_sortedStamp)
        buildSorted(file);
    std::vector<SpellMatch> near = m_spell.nearest(word, 2, max, rankOf);
    // The spelling table holds line offsets; each match gets its headword read back from that
    // line.
    for (SpellMatch &m : near)
        m.word = headOf(readLineAt(file, m.line), m_utf8);
    return near;
}

DicFileIndex &DicIndexCache::get(const QString &localPath)
{
    return *shared(localPath);
}

std::shared_ptr<DicFileIndex> DicIndexCache::shared(const QString &localPath)
{
    // operator[] makes an empty slot on the first use of a path; it is filled once, and the same
    // index is returned on every later call.
    auto &slot = m_indexes[localPath];
    if (!slot)
        slot = std::make_shared<DicFileIndex>(localPath);
    return slot;
}

std::optional<DicEntry> scanDicFile(const QString &localPath, const QString &word)
{
    // Reads and decodes the whole file, returning the first line whose field 0 equals word
    // exactly.
    const TextFile file = TextFile::read(localPath);
    for (const QString &line : file.lines) {
        if (!line.contains(QLatin1Char('\t')) || words::getTabField(line, 0) != word)
            continue;
        try {
            return entryOf(line);
        } catch (const TarvelError &) {
            // Too few fields: not a hit, the scan goes on.
        }
    }
    return std::nullopt;
}

QStringList scanSuggestions(const QString &localPath, const QString &prefix, int max)
{
    const TextFile file = TextFile::read(localPath);
    QStringList words;
    for (const QString &line : file.lines) {
        // Two tabs, as for hittable; unlike suggest, an empty prefix matches every non-empty
        // headword here.
        if (line.count(QLatin1Char('\t')) < 2)
            continue;
        const QString word = words::getTabField(line, 0);
        if (!word.isEmpty() && word.startsWith(prefix, Qt::CaseInsensitive) && !words.contains(word))
            words.append(word);
    }
    // Stable sort by folded spelling, so case variants keep file order; the first max are
    // returned.
    std::stable_sort(words.begin(), words.end(), [](const QString &a, const QString &b) {
        return QStringView(a.toCaseFolded()).compare(QStringView(b.toCaseFolded())) < 0;
    });
    return words.mid(0, max);
}

} // namespace tarvel::lookup
