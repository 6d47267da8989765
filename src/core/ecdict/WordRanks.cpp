#include "core/ecdict/WordRanks.h"

#include "core/app/TextFile.h"

#include <QFile>

namespace tarvel::ecdict {

void WordRanks::refresh()
{
    const FileStamp stamp = FileStamp::of(m_path);
    if (stamp == m_stamp)
        return;
    m_stamp = stamp;
    m_ranks.clear();
    if (!stamp.exists())
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    TextFile::Encoding encoding;
    const QString text = TextFile::decode(file.readAll(), encoding);
    TextFile::splitLines(text, [&](qsizetype start, qsizetype length) {
        const QStringView line = QStringView(text).mid(start, length);
        const qsizetype tab = line.indexOf(u'\t');
        if (tab <= 0)
            return;
        bool ok = false;
        const uint rank = line.mid(tab + 1).trimmed().toUInt(&ok);
        const QString word = line.left(tab).toString();
        if (ok && rank > 0 && !m_ranks.contains(word))
            m_ranks.insert(word, rank);
    });
}

std::uint32_t WordRanks::rankOf(const QString &word)
{
    refresh();
    return cachedRankOf(word);
}

} // namespace tarvel::ecdict
