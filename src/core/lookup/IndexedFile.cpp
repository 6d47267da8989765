/*
 * Gives random access to single lines of a dictionary file: opening it, reading the line at a byte
 * offset and decoding it in the file's encoding. Every open, seek or read failure throws
 * TarvelError "700" with the file's name.
 */
#include "core/lookup/IndexedFile.h"

#include "core/base/CodePage.h"
#include "core/base/TarvelError.h"

namespace tarvel::lookup {

void openForReading(QFile &file, const QString &path)
{
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TarvelError("700", {path});
}

QByteArray readLineAt(QFile &file, std::int64_t offset)
{
    if (!file.seek(offset))
        throw TarvelError("700", {file.fileName()});
    QByteArray line;
    // Reads in 512-byte chunks until an LF or end of file, so a line costs about its own length;
    // the LF search starts at old because earlier chunks held none.
    constexpr qint64 kChunk = 512;
    for (;;) {
        const qsizetype old = line.size();
        line.resize(old + kChunk);
        const qint64 got = file.read(line.data() + old, kChunk);
        if (got < 0)
            throw TarvelError("700", {file.fileName()});
        line.resize(old + got);
        const qsizetype nl = line.indexOf('\n', old);
        if (nl >= 0) {
            // A CR is dropped only directly before the LF; a last line without LF keeps any
            // trailing CR.
            line.truncate(nl > 0 && line.at(nl - 1) == '\r' ? nl - 1 : nl);
            return line;
        }
        if (got == 0)
            return line;
    }
}

QString decodeLine(const QByteArray &bytes, bool utf8)
{
    return utf8 ? QString::fromUtf8(bytes) : cp936::decode(bytes);
}

} // namespace tarvel::lookup
