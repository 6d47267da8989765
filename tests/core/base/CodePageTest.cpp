/*
 * Tests the code page 936 decoder and encoder on known texts and checks that every byte sequence,
 * valid or not, comes back unchanged after a decode and an encode. The exhaustive tests build one
 * line per code. They tell decoded codes from bytes kept undecoded by characters in the range
 * isKeptByte checks. They then require each decoded line to be one non-ASCII character.
 */
#include "core/base/CodePage.h"

#include <gtest/gtest.h>

#include <QList>

#include <algorithm>

using namespace tarvel;

namespace {

struct DecodeCase {
    const char *name;
    QByteArray bytes;
    QString text;
};

class CodePageDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(CodePageDecode, DecodesAndEncodesBack)
{
    const DecodeCase &c = GetParam();
    EXPECT_EQ(cp936::decode(c.bytes), c.text);
    EXPECT_EQ(cp936::encode(cp936::decode(c.bytes)), c.bytes);
}

// The lambda names each case after its name field, so gtest reports Cases/CodePageDecode.ascii and
// so on; these names must stay letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageDecode,
    ::testing::Values(
        DecodeCase{"ascii", QByteArray("abc\tdef"), QStringLiteral("abc\tdef")},
        DecodeCase{"chinese", QByteArray("\xD6\xD0\xCE\xC4"), QStringLiteral(u"中文")},
        DecodeCase{"euro", QByteArray("\x80"), QStringLiteral(u"€")},
        // Two-byte codes GB18030 adds over GBK: pinyin letters.
        DecodeCase{"pinyinN", QByteArray("\xA8\xBF"), QString(QChar(0x01F9))},
        DecodeCase{"pinyinM", QByteArray("\xA8\xBC"), QString(QChar(0x1E3F))},
        // A trail byte that looks like "@" or "]" belongs to the character.
        DecodeCase{"trailAt", QByteArray("\x81\x40"), QString(QChar(0x4E02))},
        // GB18030 four-byte sequence.
        DecodeCase{"fourByte", QByteArray("\x81\x30\x81\x30"), QString(QChar(0x0080))}),
    [](const ::testing::TestParamInfo<DecodeCase> &p) { return std::string(p.param.name); });

TEST(CodePage, BytesThatDoNotDecodeSurviveRoundTrip)
{
    const QByteArray cases[] = {
        QByteArray("\xFF"),               // never valid
        QByteArray("ab\xD6"),             // lone lead byte at the end
        QByteArray("\xD6\x7F" "x"),       // lead byte with an invalid trail
        QByteArray("\x81\x30" "zz"),      // broken four-byte start
    };
    for (const QByteArray &bytes : cases) {
        const QString text = cp936::decode(bytes);
        EXPECT_EQ(cp936::encode(text), bytes) << bytes.toHex().constData();
    }
    // Valid text around a bad byte decodes normally.
    EXPECT_EQ(cp936::decode(QByteArray("a\xFF\xD6\xD0")).right(1), QStringLiteral(u"中"));
}

// A decoded character in this range marks bytes kept undecoded; lines holding one are exempt from
// the one-character check below.
bool isKeptByte(QChar c) { return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF; }

// Every code of the two-byte and four-byte ranges, one per line, survives a
// decode and encode unchanged; a code that decodes is one character.
void expectEachLineRoundTrips(const QByteArray &lines)
{
    const QString text = cp936::decode(lines);
    const QByteArray back = cp936::encode(text);
    // std::mismatch finds the first differing byte. The message counts the line breaks before that
    // byte to name the line, and shows up to 12 bytes from there in hex.
    const auto diff = std::mismatch(back.begin(), back.end(), lines.begin(), lines.end());
    EXPECT_TRUE(diff.first == back.end() && diff.second == lines.end())
        << "differs at line " << lines.left(diff.second - lines.begin()).count('\n') << ": "
        << lines.mid(diff.second - lines.begin(), 12).toHex(' ').constData();
    qsizetype start = 0;
    int decoded = 0;
    int lineNo = 0;
    // Every code is followed by a newline byte that these tests expect to decode to a newline of
    // its own, so splitting on newlines gives one line per code.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\n'))
            continue;
        const QStringView line = QStringView(text).mid(start, i - start);
        if (std::none_of(line.begin(), line.end(), isKeptByte)) {
            // A character above U+FFFF arrives as a surrogate pair, so two units still count as
            // one character.
            const bool oneChar = line.size() == 1 || (line.size() == 2 && line[0].isHighSurrogate() && line[1].isLowSurrogate());
            // Every code here starts with a lead byte of 0x81 or more, so a result below 0x80 or a
            // leading lone low surrogate means a wrong decode.
            EXPECT_TRUE(oneChar && line[0].unicode() >= 0x80 && !line[0].isLowSurrogate())
                << "line " << lineNo;
            ++decoded;
        }
        start = i + 1;
        ++lineNo;
    }
    // Without this, a decoder that kept every code undecoded would pass.
    EXPECT_GT(decoded, 0);
}

TEST(CodePage, EveryTwoByteCodeRoundTrips)
{
    // 126 lead bytes times 190 trail bytes (0x40 to 0xFE without 0x7F) give 23,940 codes.
    QByteArray lines;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            lines.append(char(lead)).append(char(trail)).append('\n');
        }
    }
    expectEachLineRoundTrips(lines);
}

TEST(CodePage, EveryFourByteCodeRoundTrips)
{
    QByteArray lines;
    // 126 × 10 × 126 × 10 = 1,587,600 codes, five bytes each with the newline, so about 7.9 MB is
    // reserved before the loop.
    lines.reserve(126 * 10 * 126 * 10 * 5);
    for (int b1 = 0x81; b1 <= 0xFE; ++b1)
        for (int b2 = 0x30; b2 <= 0x39; ++b2)
            for (int b3 = 0x81; b3 <= 0xFE; ++b3)
                for (int b4 = 0x30; b4 <= 0x39; ++b4)
                    lines.append(char(b1)).append(char(b2)).append(char(b3)).append(char(b4)).append('\n');
    expectEachLineRoundTrips(lines);
}

TEST(CodePage, CodesThatShareACharacterRoundTrip)
{
    // A2 E3 is the euro sign in GB18030, which code page 936 writes as 80;
    // these four-byte codes name characters that also have a two-byte code.
    const QByteArray cases[] = {
        QByteArray("\xA2\xE3"),         QByteArray("\x80\xA2\xE3\x80"),
        QByteArray("\xFE\x51\xFE\x52\xFE\x53\xFE\x6C\xFE\x76\xFE\x91"),
        QByteArray("\x95\x32\x90\x36"), QByteArray("\x95\x32\x90\x38"),
    };
    // Only the round trip is checked: encoding must give back the very form that was read,
    // two-byte or four-byte, even though both name the same character.
    for (const QByteArray &bytes : cases)
        EXPECT_EQ(cp936::encode(cp936::decode(bytes)), bytes) << bytes.toHex().constData();
}

TEST(CodePage, StrayAndTruncatedBytesRoundTrip)
{
    QList<QByteArray> cases;
    // Each high byte is tried alone, before and after a letter, before CRLF and before a four-byte
    // start: 128 × 5 = 640 cases.
    for (int b = 0x80; b <= 0xFF; ++b) {
        const char c = char(b);
        cases << QByteArray(1, c) << (QByteArray(1, c) + "a") << ("a" + QByteArray(1, c))
              << (QByteArray(1, c) + "\r\n") << (QByteArray(1, c) + "\x81\x30");
    }
    // After those come a few sequences of the four-byte shape that are cut short or out of place,
    // and a valid pair followed by a lone lead byte.
    cases << QByteArray("\x81\x30") << QByteArray("\x81\x30\x81") << QByteArray("\x81\x30\x81" "a")
          << QByteArray("\x81\x30\x81\x7F") << QByteArray("\x81\x30\xFF\x30") << QByteArray("\xE3\x32\x9A\x36")
          << QByteArray("\xFE\x39\xFE\x39") << QByteArray("\x84\x31\xA5\x30") << QByteArray("\xD6\xD0\xD6");
    for (const QByteArray &bytes : cases)
        EXPECT_EQ(cp936::encode(cp936::decode(bytes)), bytes) << bytes.toHex().constData();
}

TEST(CodePage, CharactersOutsideTheCodePageRoundTrip)
{
    // The text mixes ASCII, a character above U+FFFF and others; encoding then decoding must
    // restore it exactly.
    const QString text = QStringLiteral(u"x😀ʃ中");
    EXPECT_EQ(cp936::decode(cp936::encode(text)), text);
}

} // namespace
