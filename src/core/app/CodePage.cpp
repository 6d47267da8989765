/*
 * Converts between code page 936 bytes and UTF-16 using tables built from glibc's iconv converters
 * on first non-ASCII use. decode handles ASCII and 0x80 directly and looks two-byte codes up in a
 * table. It sends GB18030 four-byte sequences to iconv, and a byte that still does not decode
 * becomes U+DC00 plus the byte. encodeAppend reverses this: kept bytes go back as they were,
 * characters with a two-byte code use the reverse table, and the rest go through iconv to GB18030,
 * with '?' when that fails. The iconv handles are shared, so every conversion through them holds
 * the mutex.
 */
#include "core/app/CodePage.h"

#include <iconv.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace tarvel::cp936 {
namespace {

constexpr char16_t kNoChar = 0xFFFF;

bool isLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool isTrail(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }
bool isFourByteDigit(unsigned char b) { return b >= 0x30 && b <= 0x39; }

// Converts one multi-byte sequence with iconv; returns the UTF-32 code point or 0.
char32_t iconvDecode(iconv_t cd, const unsigned char *bytes, size_t len)
{
    // The buffer holds four bytes, so len must not exceed 4; the callers here pass 2 or 4.
    char in[4];
    for (size_t i = 0; i < len; ++i)
        in[i] = static_cast<char>(bytes[i]);
    char32_t out[2] = {0, 0};
    char *inPtr = in;
    auto *outPtr = reinterpret_cast<char *>(out);
    size_t inLeft = len;
    size_t outLeft = sizeof(out);
    // Resetting the shift state first keeps an earlier failed conversion from affecting this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Success requires all input to be consumed and exactly one UTF-32 unit written. A sequence
    // giving nothing or two code points returns 0, which every caller treats as no character.
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0
        || outLeft != sizeof(out) - sizeof(char32_t))
        return 0;
    return out[0];
}

// Lookup tables built once from glibc's converters: two-byte code -> UTF-16
// for decoding, BMP code point -> two-byte code for encoding.
struct Tables {
    // 126 lead bytes times 192 trail slots (0x40..0xFF). For example, A1 A1 sits at
    // (0xA1-0x81)*192 + (0xA1-0x40) = 32*192 + 97 = 6241. Slots for 0x7F and 0xFF keep kNoChar.
    std::vector<char16_t> twoByte;                 // index (lead-0x81)*192 + (trail-0x40)
    std::vector<std::uint16_t> fromUnicode;         // 0 = no two-byte code
    iconv_t toUtf32 = reinterpret_cast<iconv_t>(-1);   // GB18030 -> UTF-32LE, for four-byte codes
    iconv_t fromUtf32 = reinterpret_cast<iconv_t>(-1); // UTF-32LE -> GB18030
    std::mutex iconvMutex;

    // CP936 is tried first and GB18030 only for two-byte codes CP936 leaves undecoded. This adds
    // the GB18030 two-byte additions without changing any CP936 mapping.
    Tables() : twoByte(126 * 192, kNoChar), fromUnicode(0x10000, 0)
    {
        iconv_t gbk = iconv_open("UTF-32LE", "CP936");
        iconv_t gb18030 = iconv_open("UTF-32LE", "GB18030");
        toUtf32 = gb18030;
        fromUtf32 = iconv_open("GB18030", "UTF-32LE");
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F)
                    continue;
                const unsigned char seq[2] = {static_cast<unsigned char>(lead),
                                              static_cast<unsigned char>(trail)};
                char32_t cp = 0;
                if (gbk != reinterpret_cast<iconv_t>(-1))
                    cp = iconvDecode(gbk, seq, 2);
                if (cp == 0 && gb18030 != reinterpret_cast<iconv_t>(-1))
                    cp = iconvDecode(gb18030, seq, 2);
                // Only non-surrogate code points of the BMP fit the 16-bit tables. A code whose
                // result falls outside that stays undecoded and its bytes are kept.
                if (cp == 0 || cp > 0xFFFF || (cp >= 0xD800 && cp <= 0xDFFF))
                    continue;
                twoByte[(lead - 0x81) * 192 + (trail - 0x40)] = static_cast<char16_t>(cp);
                // When two codes decode to the same character, the first in lead/trail order is
                // the one encoding writes.
                if (fromUnicode[cp] == 0)
                    fromUnicode[cp] = static_cast<std::uint16_t>((lead << 8) | trail);
            }
        }
        // gbk is needed only while the tables are filled; the two GB18030 handles stay open for
        // later conversions.
        if (gbk != reinterpret_cast<iconv_t>(-1))
            iconv_close(gbk);
    }
};

Tables &tables()
{
    // A function-local static is initialised once, even when several threads reach it first at the
    // same time.
    static Tables t;
    return t;
}

} // namespace

QString decode(const char *data, qsizetype size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    // Every byte yields at most one UTF-16 unit (four bytes at most two).
    QString out(size, Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(out.data());
    char16_t *const begin = d;
    Tables *t = nullptr;
    qsizetype i = 0;
    while (i < size) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            *d++ = b;
            ++i;
            continue;
        }
        if (b == 0x80) {
            *d++ = 0x20AC;
            ++i;
            continue;
        }
        // Tables are built only when a byte of 0x81 or above appears, so pure ASCII input never
        // builds them.
        if (!t)
            t = &tables();
        // A lead byte in the last position has no trail byte and falls through to be kept as a
        // lone surrogate.
        if (isLead(b) && i + 1 < size) {
            const unsigned char b2 = p[i + 1];
            if (isTrail(b2)) {
                const char16_t c = t->twoByte[(b - 0x81) * 192 + (b2 - 0x40)];
                if (c != kNoChar) {
                    *d++ = c;
                    i += 2;
                    continue;
                }
            } else if (isFourByteDigit(b2) && i + 3 < size && isLead(p[i + 2])
                       && isFourByteDigit(p[i + 3])) {
                char32_t cp = 0;
                {
                    // iconv handles carry state, so concurrent decodes must not share one
                    // unlocked.
                    std::lock_guard lock(t->iconvMutex);
                    cp = iconvDecode(t->toUtf32, p + i, 4);
                }
                // A result in the surrogate range is rejected so it cannot be confused with the
                // lone surrogates that stand for kept bytes.
                if (cp != 0 && !(cp >= 0xD800 && cp <= 0xDFFF)) {
                    if (QChar::requiresSurrogates(cp)) {
                        *d++ = QChar::highSurrogate(cp);
                        *d++ = QChar::lowSurrogate(cp);
                    } else {
                        *d++ = static_cast<char16_t>(cp);
                    }
                    i += 4;
                    continue;
                }
            }
        }
        // Kept as a lone surrogate so encoding gives the byte back.
        *d++ = static_cast<char16_t>(0xDC00 + b);
        ++i;
    }
    // The string was allocated for the worst case of one unit per byte and is cut to the units
    // written.
    out.truncate(d - begin);
    return out;
}

void encodeAppend(QStringView text, QByteArray &out)
{
    Tables *t = nullptr;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out.append(static_cast<char>(c));
            continue;
        }
        if (c == 0x20AC) {
            out.append(static_cast<char>(0x80));
            continue;
        }
        // decode emits U+DC81..U+DCFF for undecoded bytes, because bytes below 0x81 always decode.
        // Such a unit turns back into its byte unless it completes a surrogate pair.
        if (c >= 0xDC80 && c <= 0xDCFF) {
            // A byte kept from decoding; a low surrogate after a high one is a
            // real character and is handled below.
            if (i == 0 || !QChar::isHighSurrogate(text[i - 1].unicode())) {
                out.append(static_cast<char>(c - 0xDC00));
                continue;
            }
        }
        if (!t)
            t = &tables();
        // Surrogates have no table entry. A zero entry means no two-byte code, and the character
        // goes on to iconv.
        if (!QChar::isSurrogate(c)) {
            const std::uint16_t code = t->fromUnicode[c];
            if (code != 0) {
                out.append(static_cast<char>(code >> 8));
                out.append(static_cast<char>(code & 0xFF));
                continue;
            }
        }
        char32_t cp = c;
        // A valid pair is combined into one code point and both units are consumed.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            cp = QChar::surrogateToUcs4(c, text[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(c)) {
            out.append('?');
            continue;
        }
        char32_t in[1] = {cp};
        // GB18030 writes at most four bytes per code point, so eight is enough.
        char buf[8];
        char *inPtr = reinterpret_cast<char *>(in);
        char *outPtr = buf;
        size_t inLeft = sizeof(in);
        size_t outLeft = sizeof(buf);
        size_t rc = 0;
        {
            std::lock_guard lock(t->iconvMutex);
            iconv(t->fromUtf32, nullptr, nullptr, nullptr, nullptr);
            rc = iconv(t->fromUtf32, &inPtr, &inLeft, &outPtr, &outLeft);
        }
        if (rc == static_cast<size_t>(-1) || inLeft != 0)
            out.append('?');
        else
            out.append(buf, static_cast<qsizetype>(sizeof(buf) - outLeft));
    }
}

QByteArray encode(QStringView text)
{
    QByteArray out;
    // Two bytes per unit covers the usual two-byte codes; longer output still fits through growth.
    out.reserve(text.size() * 2);
    encodeAppend(text, out);
    return out;
}

} // namespace tarvel::cp936
