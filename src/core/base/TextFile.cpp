/*
 * Reads a file's bytes, picks the encoding from a leading UTF-8 BOM and splits the decoded text
 * into lines; writing reverses this in the kept encoding and replaces the file through QSaveFile's
 * temporary file and rename. The folder is then synced so the rename reaches the disk. Read and
 * write failures surface as TarvelError codes 700 and 701, carrying the path.
 */
#include "core/base/TextFile.h"

#include "core/base/CodePage.h"
#include "core/base/TarvelError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace tarvel {
namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);

} // namespace

void syncFolder(const QString &folder)
{
    // Any failure to open, such as a path that is not a folder, returns without syncing or
    // reporting.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TarvelError("700", {path});
    return file.readAll();
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    // Unbuffered, so that a refused write (a full disk) fails here: an error of
    // the buffer's flush inside commit() would not be reported.
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (ok) {
        // A short write counts as a failure, just as a failed flush does.
        ok = file.write(bytes) == bytes.size() && file.flush();
        if (!ok)
            file.cancelWriting();
        // After cancelWriting() commit() only removes the temporary file.
        ok = file.commit() && ok;
    }
    // Failures to open, write or commit all end here as the same error.
    if (!ok)
        throw TarvelError("701", {path});
    // Without this a power cut can bring the old file back, or none at all.
    syncFolder(QFileInfo(path).absolutePath());
}

QString TextFile::decode(const QByteArray &bytes, Encoding &encoding)
{
    if (bytes.startsWith(kUtf8Bom)) {
        encoding = Encoding::Utf8Bom;
        // The BOM is stripped from the text; the recorded encoding makes toBytes write it back.
        return utf8::decode(bytes.constData() + kUtf8Bom.size(), bytes.size() - kUtf8Bom.size());
    }
    encoding = Encoding::Cp936;
    return cp936::decode(bytes);
}

void TextFile::appendLine(QByteArray &out, QStringView line, Encoding encoding)
{
    if (encoding == Encoding::Utf8Bom)
        utf8::encodeAppend(line, out);
    else
        cp936::encodeAppend(line, out);
}

QByteArray TextFile::preamble(Encoding encoding)
{
    return encoding == Encoding::Utf8Bom ? kUtf8Bom : QByteArray();
}

TextFile TextFile::fromBytes(const QByteArray &bytes)
{
    TextFile tf;
    const QString text = decode(bytes, tf.encoding);
    // For example, "a\r\nb" gives lines "a" and "b" with finalNewline false, while "a\n" gives "a"
    // with true.
    tf.finalNewline = splitLines(text, [&](qsizetype start, qsizetype length) {
        tf.lines.append(text.mid(start, length));
    });
    return tf;
}

TextFile TextFile::read(const QString &path)
{
    return fromBytes(readFileBytes(path));
}

QByteArray TextFile::toBytes() const
{
    qsizetype estimate = 0;
    for (const QString &l : lines)
        estimate += l.size() + 2;
    QByteArray out = preamble(encoding);
    // Leaves room for 3 bytes per UTF-16 unit in UTF-8 or 2 in cp936, plus the preamble.
    out.reserve(estimate * (encoding == Encoding::Utf8Bom ? 3 : 2) + out.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        appendLine(out, lines[i], encoding);
        // The last line gets no CR LF unless finalNewline is set.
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
