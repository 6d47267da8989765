#include "core/ecdict/BaseForms.h"

#include "core/app/TextFile.h"

#include <QFile>

namespace tarvel::ecdict {

void BaseForms::refresh()
{
    const FileStamp stamp = FileStamp::of(m_path);
    if (stamp == m_stamp)
        return;
    m_stamp = stamp;
    m_bases.clear();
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
        qsizetype end = line.indexOf(u'\t', tab + 1);
        if (end < 0)
            end = line.size();
        const QString form = line.left(tab).toString();
        if (!m_bases.contains(form))
            m_bases.insert(form, line.mid(tab + 1, end - tab - 1).toString());
    });
}

QString BaseForms::baseOf(const QString &word)
{
    refresh();
    for (const QString &w : {word, word.toLower()}) {
        const auto it = m_bases.constFind(w);
        if (it != m_bases.constEnd() && !it->isEmpty() && *it != word)
            return *it;
    }
    return {};
}

QList<QPair<QString, QString>> formsOfLemmaLine(const QString &line)
{
    QList<QPair<QString, QString>> pairs;
    if (line.startsWith(u';'))
        return pairs;
    const qsizetype arrow = line.indexOf(QStringLiteral("->"));
    if (arrow < 0)
        return pairs;
    QString base = line.left(arrow).trimmed();
    const qsizetype slash = base.indexOf(u'/');
    if (slash >= 0)
        base.truncate(slash);
    base = base.trimmed();
    if (base.isEmpty())
        return pairs;
    for (const QString &f : line.mid(arrow + 2).split(u',', Qt::SkipEmptyParts)) {
        const QString form = f.trimmed();
        if (!form.isEmpty() && form != base && !form.contains(u'\t'))
            pairs.append({form, base});
    }
    return pairs;
}

} // namespace tarvel::ecdict
