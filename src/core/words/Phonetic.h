#pragma once

#include <QString>

namespace tarvel::words {

// A phonetic transcription as IPA, whatever characters its book wrote it in.
// Books made for an old phonetic font keep stand-ins a GBK file can hold
// (Cyrillic э for ə, ǎ for æ, ∫ for ʃ, Greek η for ŋ …) and ECDICT keeps a
// few more (^ for ɡ, four backslashes for ɜ); each becomes its IPA symbol,
// and the colon of a long vowel the length mark ː. Only what is shown,
// spoken or exported is mapped: the books keep their bytes, so a GBK book can
// still be written back.
QString ipaPhonetic(const QString &stored);

} // namespace tarvel::words
