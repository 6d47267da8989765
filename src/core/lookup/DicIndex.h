#pragma once

#include "core/lookup/IndexedFile.h"
#include "core/lookup/SpellTable.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tarvel::lookup {

// The fields a dictionary line gives a lookup.
struct DicEntry {
    QString word;
    QString yinBiao;
    QString shiYi;

    bool operator==(const DicEntry &) const = default;
};

// What indexing a dictionary file finds, for the file as it was then.
struct DicFileTables {
    FileStamp stamp;
    bool utf8 = false;
    // See DicFileIndex: the hash table of find() and the order of suggest().
    std::vector<std::uint64_t> keys;
    std::vector<std::uint32_t> sorted;
    // The headwords for spelling suggestions, made with the sorted table.
    SpellTable spell;
};

// Exact-word lookup in one tab-separated dictionary file, with the answers of
// a scan from the top: the first line whose field 0 equals the word byte for
// byte and that has at least three fields; lines without a tab never match.
//
// The file is indexed once (headword hash and line offset, 8 bytes a line;
// the file's text is not kept) and indexed again when its size, modification
// time or identity changes. A lookup opens the file, checks its stamp and
// reads only the candidate lines.
class DicFileIndex {
public:
    explicit DicFileIndex(QString localPath) : m_path(std::move(localPath)) {}

    // Throws TarvelError "Unable to read %s" when the file cannot be opened.
    std::optional<DicEntry> find(const QString &word);

    // Up to max distinct headwords that start with prefix, letter case
    // ignored, in case-insensitive order (file order among equal ones); only
    // headwords find() can hit. Uses a table of line offsets sorted by
    // headword (4 bytes a line), made at the first call and made again when
    // the file changes; a call reads only the lines its binary search and its
    // answers need. Throws TarvelError "Unable to read %s".
    QStringList suggest(const QString &prefix, int max);

    // Up to max headwords within two edits of word, letter case ignored
    // (see SpellTable), best first, each with its spelling in the file
    // (the lower-case one where the file has the word in several). Uses the
    // table suggest() uses, made the same way. Throws TarvelError "Unable to
    // read %s".
    std::vector<SpellMatch> nearWords(const QString &word, int max, const RankOf &rankOf);
    // The spelling table as made at the last call (benchmarks).
    const SpellTable &spellTable() const { return m_spell; }

    // How many times the file was indexed (the first time included).
    int builds() const { return m_builds; }

    // Both tables of a file, made apart from any index, so on any thread
    // (reading and sorting a large dictionary takes a while). Throws
    // TarvelError "Unable to read %s".
    static DicFileTables makeTables(const QString &localPath);
    // Takes tables made by makeTables for this file, each only where the
    // index has none of its own yet; like its own, they are made again when
    // the file has changed since.
    void adopt(DicFileTables tables);

private:
    void build(QFile &file);
    void buildSorted(QFile &file);

    QString m_path;
    FileStamp m_stamp;
    bool m_built = false;
    bool m_utf8 = false;
    int m_builds = 0;
    // hash of field 0 in the high half, line offset in the low half; sorted,
    // so the lines of one hash follow each other in file order.
    std::vector<std::uint64_t> m_keys;
    // Line offsets in the order of their headwords, case folded.
    std::vector<std::uint32_t> m_sorted;
    SpellTable m_spell;
    FileStamp m_sortedStamp;
    bool m_sortedBuilt = false;
};

// One index per dictionary file, kept for the run.
class DicIndexCache {
public:
    DicFileIndex &get(const QString &localPath);
    // The same index, for an owner that may outlive the cache.
    std::shared_ptr<DicFileIndex> shared(const QString &localPath);
    void clear() { m_indexes.clear(); }

private:
    QHash<QString, std::shared_ptr<DicFileIndex>> m_indexes;
};

// The same lookup done the plain way: the whole file read into lines and
// scanned from the top. The reference the index is measured and tested against.
std::optional<DicEntry> scanDicFile(const QString &localPath, const QString &word);
// The suggestions the plain way: every line read and tested (benchmarks).
QStringList scanSuggestions(const QString &localPath, const QString &prefix, int max);

} // namespace tarvel::lookup
