/*
 * Reads and writes whole text files as lists of lines. UTF-8 is used when the bytes begin with a
 * BOM, and code page 936 otherwise. fromBytes splits the text on LF and drops a CR just before
 * each LF, recording whether the last line had a line end. toBytes rejoins the lines with CR LF
 * and puts the BOM back when the file had one. Writes go through QSaveFile, which keeps the old
 * file when writing fails.
 */
#include "core/app/TextFile.h"

#include "core/app/CodePage.h"
#include "core/app/TarvelError.h"

#include <QFile>
#include <QSaveFile>

namespace tarvel {
namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);

} // namespace

QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TarvelError(QStringLiteral("Unable to read %1").arg(path));
    return file.readAll();
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // A short write throws before commit, and an uncommitted QSaveFile discards its temporary
    // file, so the target is left as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw TarvelError(QStringLiteral("Unable to write to %1").arg(path));
}

TextFile TextFile::fromBytes(const QByteArray &bytes)
{
    TextFile tf;
    QString text;
    if (bytes.startsWith(kUtf8Bom)) {
        tf.encoding = Encoding::Utf8Bom;
        text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    } else {
        text = cp936::decode(bytes);
    }
    // Empty text gives no lines and no final newline, so it writes back as nothing (or only the
    // BOM).
    if (text.isEmpty()) {
        tf.finalNewline = false;
        return tf;
    }
    // For example, "a\r\nb\n" gives lines "a" and "b" with finalNewline still true. No empty line
    // follows, because the loop stops once start reaches n.
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) {
            tf.lines.append(text.mid(start));
            tf.finalNewline = false;
            break;
        }
        qsizetype lineEnd = end;
        // Only a CR directly before the LF is removed; a CR elsewhere stays in the line.
        if (lineEnd > start && text.at(lineEnd - 1) == QLatin1Char('\r'))
            --lineEnd;
        tf.lines.append(text.mid(start, lineEnd - start));
        start = end + 1;
    }
    return tf;
}

TextFile TextFile::read(const QString &path)
{
    return fromBytes(readFileBytes(path));
}

QByteArray TextFile::toBytes() const
{
    QByteArray out;
    qsizetype estimate = 0;
    for (const QString &l : lines)
        estimate += l.size() + 2;
    if (encoding == Encoding::Utf8Bom) {
        out.reserve(estimate * 3 + 3);
        out.append(kUtf8Bom);
    } else {
        out.reserve(estimate * 2);
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (encoding == Encoding::Utf8Bom)
            out.append(lines[i].toUtf8());
        else
            cp936::encodeAppend(lines[i], out);
        // Every line but the last is followed by CR LF; the last gets one only when the source
        // ended with a line end.
        if (i + 1 < lines.size() || finalNewline)
            out.append("\r\n", 2);
    }
    return out;
}

void TextFile::write(const QString &path) const
{
    writeFileAtomically(path, toBytes());
}

} // namespace tarvel
