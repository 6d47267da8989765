#pragma once

#include <QString>

namespace tarvel {

class AppContext;

// The user dictionary: every looked-up or marked word with its phonetic,
// definition and how often it was recorded, one tab-separated line each
// ("word\tyinbiao\tshiyi\tcount"), in the file the current plan names.
namespace userdic {

// The user dictionary's file name: the plan's [MyDic] FileName, or the
// default installation's name when the plan names none (missing or blank).
QString userDicFileName(const AppContext &ctx);
// Writes the default name into a plan file that names no user dictionary, so
// the file the words go to is the one the plan shows; a missing plan file is
// left missing. Returns whether it wrote. Throws TarvelError when the plan
// cannot be written.
bool fillInUserDicFileName(AppContext &ctx);

// AppPath\DicPath\userDicFileName as a local path.
QString userDicPath(const AppContext &ctx);

// Records a word: the first line whose word equals it (byte for byte) gets
// the new phonetic and definition and its count plus one (nextCount). Without
// one, the first line of the word in other letter case is counted instead,
// keeping the spelling keptSpelling gives, and its phonetic and definition
// when the new ones are both empty. Otherwise a line with count 1 is
// appended. Lines are never merged or removed: the file stays one word a
// line in the order first recorded. The three texts are normalised
// first (words::normalizeWord), so no tab or line break reaches the file; a
// word that is empty then is not recorded and the file is not touched. A
// missing file is created. Throws TarvelError, leaving the file as it was,
// when it cannot be read or written. Returns the word's count as now
// recorded, or -1 when nothing was recorded.
int addSearchToUserDic(AppContext &ctx, const QString &word, const QString &yinbiao, const QString &shiyi);

// The spelling a line of the word recorded keeps when the word is recorded
// again in other letter case: the lower-case one when one of them is all
// lower case (the dictionaries' headword; capitals mostly come from the
// start of a sentence), else the one recorded first.
QString keptSpelling(const QString &recorded, const QString &word);

// The count a line gets when its word is recorded again, from its count
// field: empty gives 0; a whole number gives itself plus one, saturating at
// INT_MAX (longer numbers saturate too); anything else reads as 0 and gives 1.
int nextCount(const QString &countField);

} // namespace userdic
} // namespace tarvel
