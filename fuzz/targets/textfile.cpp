// Text files in both encodings: bytes become lines and lines become bytes
// again; reading the written bytes gives the same lines, encoding and final
// line end. The first input byte chooses whether a UTF-8 byte-order mark
// starts the file, so both paths are reached from any input.

#include "FuzzSupport.h"

#include "core/base/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tarvel;
    if (size == 0)
        return 0;
    QByteArray bytes;
    if (data[0] & 1)
        bytes = QByteArray("\xEF\xBB\xBF", 3);
    bytes.append(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size - 1));

    const TextFile first = TextFile::fromBytes(bytes);
    FUZZ_CHECK((first.encoding == TextFile::Encoding::Utf8Bom) == bytes.startsWith("\xEF\xBB\xBF"));
    const QByteArray written = first.toBytes();
    const TextFile second = TextFile::fromBytes(written);
    FUZZ_CHECK(second.encoding == first.encoding);
    FUZZ_CHECK(second.lines == first.lines);
    FUZZ_CHECK(second.finalNewline == first.finalNewline || first.lines.isEmpty());
    // A second write changes nothing more.
    FUZZ_CHECK(second.toBytes() == written);

    // The line splitter and the decoder used on their own agree with fromBytes.
    TextFile::Encoding encoding{};
    const QString text = TextFile::decode(bytes, encoding);
    QStringList lines;
    TextFile::splitLines(text, [&](qsizetype start, qsizetype length) { lines.append(text.mid(start, length)); });
    FUZZ_CHECK(lines == first.lines);
    return 0;
}
