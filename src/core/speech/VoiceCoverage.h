#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tarvel::speech {

// Which words of the dictionaries the recorded voice covers.

// Called now and then while the word books are read: the book (from 0), the
// lines of it done and its line count.
using BookProgress = std::function<void(int book, int line, int lines)>;

// The distinct headwords (field 0 of the tab-separated lines) of the word
// book files, in case-insensitive order. Spellings that differ only in
// letter case count once, in the spelling met first; lines without a tab
// and blank headwords give nothing. Throws TarvelError when a file cannot be
// read.
QStringList distinctWords(const QStringList &bookPaths, const BookProgress &progress = {});

// For each word, whether the recorded voice in folder (stored form, as
// Setup.ini [TTS] TTS_B_Path holds it) has its wave file: the word list of
// the folder names the file and the file exists. The word list is read once.
// Throws TarvelError when the word list exists but cannot be read.
std::vector<bool> recordedWords(const QString &appPath, const QString &folder, const QStringList &words);

} // namespace tarvel::speech
