#pragma once

#include <QString>

namespace tarvel {

class AppContext;

// The user dictionary: every looked-up or marked word with its phonetic,
// definition and how often it was recorded, one tab-separated line each
// ("word\tyinbiao\tshiyi\tcount"), in the file the current plan names.
namespace userdic {

// AppPath\DicPath\[MyDic]FileName as a local path; empty when the plan names
// no file.
QString userDicPath(const AppContext &ctx);

// Records a word: the first line whose word equals it (byte for byte) gets
// the new phonetic and definition and its count plus one (nextCount);
// otherwise a line with count 1 is appended. The three texts are normalised
// first (lookup::normalizeWord), so no tab or line break reaches the file; a
// word that is empty then is not recorded and the file is not touched. A
// missing file is created. Throws TarvelError, leaving the file as it was,
// when it cannot be read or written. Nothing happens when the plan names no
// file. Returns the word's count as now recorded, or -1 when nothing was
// recorded.
int addSearchToUserDic(AppContext &ctx, const QString &word, const QString &yinbiao, const QString &shiyi);

// The count a line gets when its word is recorded again, from its count
// field: empty gives 0; a whole number gives itself plus one, saturating at
// INT_MAX (longer numbers saturate too); anything else reads as 0 and gives 1.
int nextCount(const QString &countField);

} // namespace userdic
} // namespace tarvel
