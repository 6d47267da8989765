/*
 * Reads a side file only when its FileStamp differs from the caller's, and splits the decoded text
 * into key and rest at each line's first tab; WordRanks pairs the two to reload its table.
 */
#include "core/ecdict/KeyedLines.h"

#include "core/base/TextFile.h"

#include <QFile>

namespace tarvel::ecdict {

std::optional<QString> changedText(const QString &path, FileStamp &stamp)
{
    const FileStamp now = FileStamp::of(path);
    if (now == stamp)
        return std::nullopt;
    // The stamp moves before the file is opened, so a gone or unreadable file yields one empty
    // text, then nothing until its stamp changes again.
    stamp = now;
    QFile file(path);
    if (!now.exists() || !file.open(QIODevice::ReadOnly))
        return QString();
    TextFile::Encoding encoding;
    return TextFile::decode(file.readAll(), encoding);
}

void forEachKeyedLine(const QString &text, const std::function<void(QStringView key, QStringView rest)> &line)
{
    TextFile::splitLines(text, [&](qsizetype start, qsizetype length) {
        const QStringView l = QStringView(text).mid(start, length);
        const qsizetype tab = l.indexOf(u'\t');
        // tab > 0 drops lines with no tab and lines whose key would be empty.
        if (tab > 0)
            line(l.left(tab), l.mid(tab + 1));
    });
}

} // namespace tarvel::ecdict
