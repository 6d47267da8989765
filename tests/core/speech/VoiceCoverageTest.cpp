/*
 * Tests the voice coverage helpers. distinctWords gathers the first tab field of each dictionary
 * line, skips lines without a tab or with a blank word, keeps one spelling per case-insensitive
 * word and returns them sorted. It also reports per-book progress. recordedWords reads the word
 * list in the voice folder and marks each word whose listed wave file exists, matching letter case
 * exactly.
 */
#include "core/speech/VoiceCoverage.h"

#include "core/base/TarvelError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tarvel;

TEST(VoiceCoverage, DistinctWordsAreSortedAndCaseVariantsCountOnce)
{
    test::TempDir dir;
    // Of these lines, the one with no tab and the ones with blank words are skipped. "Abate"
    // appears before b.km's "abate", and that earlier spelling is the one kept.
    dir.write("a.km", "zeal\tz\tx\r\nAbate\ta\tx\r\nno tab line\r\n\r\n  \tblank\r\nbeta\tb\r\n");
    dir.write("b.km", "abate\ta\tx\r\nZEAL\tz\r\nalpha\t\t\r\n");
    std::vector<int> done;
    const QStringList words = speech::distinctWords({dir.file("a.km"), dir.file("b.km")},
                                                    [&](int book, int line, int lines) {
                                                        // The callback gets the book index, the line reached
                                                        // and the book's line count, so line == lines marks
                                                        // a finished book.
                                                        if (line == lines)
                                                            done.push_back(book);
                                                    });
    EXPECT_EQ(words, (QStringList{"Abate", "alpha", "beta", "zeal"}));
    EXPECT_EQ(done, (std::vector<int>{0, 1}));
    EXPECT_THROW(speech::distinctWords({dir.file("missing.km")}), TarvelError);
}

TEST(VoiceCoverage, WordsWithAWaveFileAreMarked)
{
    test::TempDir dir;
    // The list maps words to wave files kept in a folder per first letter. "gone" is listed, but
    // its file does not exist.
    dir.write("Voice/wordlist999.txt", "abate=abate.wav\r\nzeal=zeal.wav\r\nabate=other.wav\r\ngone=gone.wav\r\n");
    dir.write("Voice/a/abate.wav", "RIFF");
    dir.write("Voice/z/zeal.wav", "RIFF");
    const std::vector<bool> marks
        = speech::recordedWords(dir.path(), "Voice", {"abate", "Zeal", "zeal", "gone", "none", ""});
    EXPECT_EQ(marks, (std::vector<bool>{true, false, true, false, false, false}));
    // No word list: nothing is recorded.
    EXPECT_EQ(speech::recordedWords(dir.path(), "Elsewhere", {"abate"}), std::vector<bool>{false});
}
