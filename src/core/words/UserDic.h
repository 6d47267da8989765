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
// the new phonetic and definition and its count plus one (0 when its count
// was empty); otherwise a line with count 1 is appended, unless all three
// texts are empty. A missing file is created. Throws TarvelError, leaving the
// file as it was, when it cannot be read or written, or when the matching
// line has fewer than four fields or a count that is not a whole number.
// Nothing happens when the plan names no file. Returns the word's count as
// now recorded, or -1 when nothing was recorded.
int addSearchToUserDic(AppContext &ctx, const QString &word, const QString &yinbiao, const QString &shiyi);

} // namespace userdic
} // namespace tarvel
