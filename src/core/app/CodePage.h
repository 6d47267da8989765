#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace tarvel {

// Conversion between code page 936 bytes and Unicode.
//
// Decoding accepts everything Windows code page 936 accepts (0x80 is the euro
// sign), the two-byte codes GB18030 adds (pinyin letters such as U+01F9 live
// there) and GB18030's four-byte sequences. A byte that still does not decode
// becomes the lone surrogate U+DC00 + byte, and encoding turns such a surrogate
// back into its byte, so any file survives a load and save unchanged.
// Characters outside code page 936 are written as GB18030 four-byte sequences,
// which decode back to the same characters.
namespace cp936 {

QString decode(const char *data, qsizetype size);
inline QString decode(const QByteArray &bytes) { return decode(bytes.constData(), bytes.size()); }

QByteArray encode(QStringView text);

// Appends the encoding of text to out (no allocation per call beyond growth).
void encodeAppend(QStringView text, QByteArray &out);

} // namespace cp936
} // namespace tarvel
