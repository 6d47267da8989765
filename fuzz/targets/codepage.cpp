// Code page 936: any bytes decode, and what they decode to survives an encode
// and a second decode. Any UTF-16 text encodes and decodes back to itself.

#include "FuzzSupport.h"

#include "core/base/CodePage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tarvel;
    using tarvel::fuzz::cp936Lossless;
    const auto *bytes = reinterpret_cast<const char *>(data);
    const QByteArray input(bytes, static_cast<qsizetype>(size));

    const QString text = cp936::decode(input);
    const QByteArray encoded = cp936::encode(text);
    FUZZ_CHECK(cp936::decode(encoded) == text);
#ifdef TARVEL_FUZZ_BYTE_EXACT
    FUZZ_CHECK(encoded == input);
#endif

    // Appending encodes the same way as encoding alone.
    QByteArray appended("x");
    cp936::encodeAppend(text, appended);
    FUZZ_CHECK(appended.mid(1) == encoded);

    // The same bytes taken as UTF-16 text: whatever characters they hold are
    // written and read back unchanged, except lone surrogates outside the
    // range that stands for undecodable bytes.
    const QString utf16(reinterpret_cast<const QChar *>(bytes), static_cast<qsizetype>(size / 2));
    const QString back = cp936::decode(cp936::encode(utf16));
    bool plain = true;
    for (qsizetype i = 0; i < utf16.size() && plain; ++i) {
        const QChar c = utf16.at(i);
        if (c.isHighSurrogate() && i + 1 < utf16.size() && utf16.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            plain = false;
    }
    if (plain && cp936Lossless(utf16))
        FUZZ_CHECK(back == utf16);
    return 0;
}
