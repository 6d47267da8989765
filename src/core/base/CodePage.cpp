#include "core/base/CodePage.h"

#include <iconv.h>

#include <cstdint>
#include <vector>

namespace tarvel {
namespace {

// A byte that does not decode is kept as this lone surrogate plus the byte.
constexpr char16_t kKeptByteBase = 0xDC00;

bool isKeptByte(char16_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

// Writes a decoded code point, as one or two UTF-16 units, or a byte that
// did not decode (cp == 0) as its stand-in; returns the next free unit.
char16_t *put(char16_t *d, char32_t cp, unsigned char keptByte)
{
    if (cp == 0) {
        *d++ = static_cast<char16_t>(kKeptByteBase + keptByte);
    } else if (QChar::requiresSurrogates(cp)) {
        *d++ = QChar::highSurrogate(cp);
        *d++ = QChar::lowSurrogate(cp);
    } else {
        *d++ = static_cast<char16_t>(cp);
    }
    return d;
}

} // namespace

namespace cp936 {
namespace {

constexpr char16_t kNoChar = 0xFFFF;
constexpr std::uint16_t kNoCode = 0xFFFF;

// GB18030 four-byte codes b1 b2 b3 b4 (b1, b3 in 81..FE, b2, b4 in 30..39)
// are numbered in order. The first ones hold characters of the BMP by a
// table; from 90 30 81 30 on they hold U+10000 onwards one by one.
constexpr int kFourByteBmpCount = 39420;
constexpr int kFourByteSupplementary = 189000;

bool isLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool isTrail(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }
bool isFourByteDigit(unsigned char b) { return b >= 0x30 && b <= 0x39; }
bool isFourByteCode(const unsigned char *p)
{
    return isLead(p[0]) && isFourByteDigit(p[1]) && isLead(p[2]) && isFourByteDigit(p[3]);
}

int twoByteIndex(unsigned lead, unsigned trail) { return int((lead - 0x81) * 192 + (trail - 0x40)); }

int fourByteIndex(const unsigned char *p)
{
    return ((int(p[0] - 0x81) * 10 + int(p[1] - 0x30)) * 126 + int(p[2] - 0x81)) * 10 + int(p[3] - 0x30);
}

void appendFourByte(QByteArray &out, int index)
{
    const char b4 = char(0x30 + index % 10);
    index /= 10;
    const char b3 = char(0x81 + index % 126);
    index /= 126;
    const char b2 = char(0x30 + index % 10);
    const char b1 = char(0x81 + index / 10);
    out.append(b1).append(b2).append(b3).append(b4);
}

// Converts one multi-byte sequence with iconv; returns the code point or 0.
char32_t iconvDecode(iconv_t cd, const unsigned char *bytes, size_t len)
{
    if (cd == reinterpret_cast<iconv_t>(-1))
        return 0;
    char in[4];
    for (size_t i = 0; i < len; ++i)
        in[i] = static_cast<char>(bytes[i]);
    char32_t out[2] = {0, 0};
    char *inPtr = in;
    auto *outPtr = reinterpret_cast<char *>(out);
    size_t inLeft = len;
    size_t outLeft = sizeof(out);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0
        || outLeft != sizeof(out) - sizeof(char32_t))
        return 0;
    return out[0];
}

bool isTableChar(char32_t cp) { return cp >= 0x80 && cp <= 0xFFFF && !(cp >= 0xD800 && cp <= 0xDFFF) && cp != 0x20AC; }

// Tables built once from glibc's converters. Each character is written one
// way; a code that names a character written another way (A2 E3 is the euro
// sign, written 80) does not decode, so its bytes are kept as they are and
// every byte string survives a decode and encode.
struct Tables {
    std::vector<char16_t> twoByte;          // by twoByteIndex
    std::vector<char16_t> fourByte;         // by fourByteIndex, BMP part
    std::vector<std::uint16_t> twoByteOf;   // character -> lead << 8 | trail
    std::vector<std::uint16_t> fourByteOf;  // character -> fourByteIndex

    Tables()
        : twoByte(126 * 192, kNoChar), fourByte(kFourByteBmpCount, kNoChar), twoByteOf(0x10000, kNoCode),
          fourByteOf(0x10000, kNoCode)
    {
        iconv_t gbk = iconv_open("UTF-32LE", "CP936");
        iconv_t gb18030 = iconv_open("UTF-32LE", "GB18030");
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F)
                    continue;
                const unsigned char seq[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
                char32_t cp = iconvDecode(gbk, seq, 2);
                if (cp == 0)
                    cp = iconvDecode(gb18030, seq, 2);
                if (!isTableChar(cp) || twoByteOf[cp] != kNoCode)
                    continue;
                twoByte[twoByteIndex(lead, trail)] = static_cast<char16_t>(cp);
                twoByteOf[cp] = static_cast<std::uint16_t>((lead << 8) | trail);
            }
        }
        for (int index = 0; index < kFourByteBmpCount; ++index) {
            QByteArray seq;
            appendFourByte(seq, index);
            const char32_t cp = iconvDecode(gb18030, reinterpret_cast<const unsigned char *>(seq.constData()), 4);
            if (!isTableChar(cp) || twoByteOf[cp] != kNoCode || fourByteOf[cp] != kNoCode)
                continue;
            fourByte[index] = static_cast<char16_t>(cp);
            fourByteOf[cp] = static_cast<std::uint16_t>(index);
        }
        if (gbk != reinterpret_cast<iconv_t>(-1))
            iconv_close(gbk);
        if (gb18030 != reinterpret_cast<iconv_t>(-1))
            iconv_close(gb18030);
    }
};

const Tables &tables()
{
    static const Tables t;
    return t;
}

// The character of the multi-byte code at p (size bytes left, p[0] >= 0x81),
// and its length; 0 when it has none.
int decodeOne(const Tables &t, const unsigned char *p, qsizetype size, char32_t &cp)
{
    if (!isLead(p[0]) || size < 2)
        return 0;
    if (isTrail(p[1])) {
        cp = t.twoByte[twoByteIndex(p[0], p[1])];
        return cp == kNoChar ? 0 : 2;
    }
    if (size < 4 || !isFourByteCode(p))
        return 0;
    const int index = fourByteIndex(p);
    if (index < kFourByteBmpCount) {
        cp = t.fourByte[index];
        return cp == kNoChar ? 0 : 4;
    }
    if (index >= kFourByteSupplementary && index - kFourByteSupplementary < 0x100000) {
        cp = 0x10000 + char32_t(index - kFourByteSupplementary);
        return 4;
    }
    return 0;
}

} // namespace

QString decode(const char *data, qsizetype size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    // Every byte yields at most one UTF-16 unit (four bytes at most two).
    QString out(size, Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(out.data());
    char16_t *const begin = d;
    const Tables *t = nullptr;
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
        if (!t)
            t = &tables();
        char32_t cp = 0;
        const int length = decodeOne(*t, p + i, size - i, cp);
        d = put(d, length == 0 ? 0 : cp, b);
        i += length == 0 ? 1 : length;
    }
    out.truncate(d - begin);
    return out;
}

void encodeAppend(QStringView text, QByteArray &out)
{
    const Tables *t = nullptr;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out.append(static_cast<char>(c));
        } else if (c == 0x20AC) {
            out.append(static_cast<char>(0x80));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            const char32_t cp = QChar::surrogateToUcs4(c, text[i + 1].unicode());
            appendFourByte(out, kFourByteSupplementary + int(cp - 0x10000));
            ++i;
        } else if (isKeptByte(c)) {
            out.append(static_cast<char>(c - kKeptByteBase));
        } else if (QChar::isSurrogate(c)) {
            out.append('?');
        } else {
            if (!t)
                t = &tables();
            if (t->twoByteOf[c] != kNoCode) {
                out.append(static_cast<char>(t->twoByteOf[c] >> 8));
                out.append(static_cast<char>(t->twoByteOf[c] & 0xFF));
            } else if (t->fourByteOf[c] != kNoCode) {
                appendFourByte(out, t->fourByteOf[c]);
            } else {
                out.append('?');
            }
        }
    }
}

QByteArray encode(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    encodeAppend(text, out);
    return out;
}

} // namespace cp936

namespace utf8 {

QString decode(const char *data, qsizetype size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    QString out(size, Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(out.data());
    char16_t *const begin = d;
    qsizetype i = 0;
    while (i < size) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            *d++ = b;
            ++i;
            continue;
        }
        // Only the shortest form of a code point other than a surrogate decodes.
        int length = 0;
        char32_t cp = 0;
        char32_t least = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2, cp = b & 0x1F, least = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3, cp = b & 0x0F, least = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4, cp = b & 0x07, least = 0x10000;
        }
        bool ok = length > 0 && i + length <= size;
        for (int k = 1; ok && k < length; ++k) {
            ok = (p[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        ok = ok && cp >= least && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        d = put(d, ok ? cp : 0, b);
        i += ok ? length : 1;
    }
    out.truncate(d - begin);
    return out;
}

void encodeAppend(QStringView text, QByteArray &out)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80) {
            out.append(static_cast<char>(c));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), text[i + 1].unicode());
            ++i;
        } else if (isKeptByte(char16_t(c))) {
            out.append(static_cast<char>(c - kKeptByteBase));
            continue;
        } else if (QChar::isSurrogate(c)) {
            out.append('?');
            continue;
        }
        if (c < 0x800) {
            out.append(char(0xC0 | (c >> 6)));
        } else if (c < 0x10000) {
            out.append(char(0xE0 | (c >> 12)));
            out.append(char(0x80 | ((c >> 6) & 0x3F)));
        } else {
            out.append(char(0xF0 | (c >> 18)));
            out.append(char(0x80 | ((c >> 12) & 0x3F)));
            out.append(char(0x80 | ((c >> 6) & 0x3F)));
        }
        out.append(char(0x80 | (c & 0x3F)));
    }
}

} // namespace utf8
} // namespace tarvel
