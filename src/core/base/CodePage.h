#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace tarvel {

// Conversion between the bytes of a text file and Unicode, for code page 936
// and for UTF-8. In both, a byte that does not decode becomes the lone
// surrogate U+DC00 + byte (U+DC80 to U+DCFF), and encoding turns such a
// surrogate back into its byte, so any file survives a load and save unchanged.

// Code page 936.
//
// Decoding accepts everything Windows code page 936 accepts (0x80 is the euro
// sign), the two-byte codes GB18030 adds (pinyin letters such as U+01F9 live
// there) and GB18030's four-byte sequences, as far as each names a character
// no other code names: A2 E3 (the euro sign again) and the four-byte codes of
// characters that have a two-byte code keep their bytes. Characters outside
// code page 936 are written as GB18030 four-byte sequences, which decode back
// to the same characters.
namespace cp936 {

QString decode(const char *data, qsizetype size);
inline QString decode(const QByteArray &bytes) { return decode(bytes.constData(), bytes.size()); }

QByteArray encode(QStringView text);

// Appends the encoding of text to out (no allocation per call beyond growth).
void encodeAppend(QStringView text, QByteArray &out);

} // namespace cp936

// UTF-8. Only well-formed UTF-8 decodes: overlong forms, encoded surrogates and
// code points past U+10FFFF keep their bytes.
namespace utf8 {

QString decode(const char *data, qsizetype size);
inline QString decode(const QByteArray &bytes) { return decode(bytes.constData(), bytes.size()); }

void encodeAppend(QStringView text, QByteArray &out);

} // namespace utf8
} // namespace tarvel
