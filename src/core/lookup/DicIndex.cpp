#include "core/lookup/DicIndex.h"

#include "core/app/CodePage.h"
#include "core/app/TarvelError.h"
#include "core/app/TextFile.h"
#include "core/lookup/TabField.h"

#include <algorithm>
#include <cstring>

namespace tarvel::lookup {
namespace {

std::uint32_t hashBytes(const char *data, qsizetype len)
{
    return static_cast<std::uint32_t>(qHashBits(data, static_cast<size_t>(len), 0));
}

// Stable sort of the keys by their high half (two 16-bit passes).
void sortByHash(std::vector<std::uint64_t> &keys)
{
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

// Entry of a line known to have at least three fields.
DicEntry entryOf(const QString &line)
{
    return {getTabField(line, 0), getTabField(line, 1), getTabField(line, 2)};
}

} // namespace

void DicFileIndex::build(QFile &file)
{
    if (file.size() >= (qint64(1) << 32))
        throw TarvelError(QStringLiteral("%1 is too large").arg(m_path));
    m_keys.clear();
    m_built = false;
    std::vector<std::uint64_t> keys;
    keys.reserve(static_cast<size_t>(file.size() / 32 + 16));
    forEachLine(file, m_utf8, [&](const char *line, qsizetype len, std::int64_t offset) {
        const auto *tab1 = static_cast<const char *>(std::memchr(line, '\t', static_cast<size_t>(len)));
        if (!tab1)
            return;
        const qsizetype rest = len - (tab1 - line) - 1;
        if (rest <= 0 || !std::memchr(tab1 + 1, '\t', static_cast<size_t>(rest)))
            return; // fewer than three fields: never a hit
        keys.push_back((std::uint64_t(hashBytes(line, tab1 - line)) << 32) | std::uint64_t(offset));
    });
    sortByHash(keys);
    keys.shrink_to_fit();
    m_keys = std::move(keys);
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

    const QByteArray key = m_utf8 ? word.toUtf8() : cp936::encode(word);
    const std::uint64_t h = hashBytes(key.constData(), key.size());
    auto it = std::lower_bound(m_keys.begin(), m_keys.end(), h << 32);
    for (; it != m_keys.end() && (*it >> 32) == h; ++it) {
        const QByteArray line = readLineAt(file, std::int64_t(*it & 0xFFFFFFFFu));
        const qsizetype tab = line.indexOf('\t');
        if (tab == key.size() && std::memcmp(line.constData(), key.constData(), size_t(tab)) == 0)
            return entryOf(decodeLine(line, m_utf8));
    }
    return std::nullopt;
}

DicFileIndex &DicIndexCache::get(const QString &localPath)
{
    auto &slot = m_indexes[localPath];
    if (!slot)
        slot = std::make_shared<DicFileIndex>(localPath);
    return *slot;
}

std::optional<DicEntry> scanDicFile(const QString &localPath, const QString &word)
{
    const TextFile file = TextFile::read(localPath);
    for (const QString &line : file.lines) {
        if (!line.contains(QLatin1Char('\t')) || getTabField(line, 0) != word)
            continue;
        try {
            return entryOf(line);
        } catch (const TarvelError &) {
            // Too few fields: not a hit, the scan goes on.
        }
    }
    return std::nullopt;
}

} // namespace tarvel::lookup
