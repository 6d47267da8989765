#include "core/app/CodePage.h"

#include <gtest/gtest.h>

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

TEST(CodePage, CharactersOutsideTheCodePageRoundTrip)
{
    const QString text = QStringLiteral(u"x😀ʃ中");
    EXPECT_EQ(cp936::decode(cp936::encode(text)), text);
}

} // namespace
