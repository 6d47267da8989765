/*
 * Tests that normalizeWord turns tabs, line breaks, control characters and Unicode line breaks
 * into single blanks, and trims both ends. Text without such characters comes back unchanged. Each
 * expected result is normalized again to show that a second pass changes nothing.
 */
#include "core/words/LookupWord.h"

#include <gtest/gtest.h>

using namespace tarvel;

TEST(LookupWord, BlanksAndControlCharactersBecomeOneBlankAndEndsAreTrimmed)
{
    const struct {
        QString typed, word;
    } cases[] = {
        {"abate", "abate"},
        {"  abate  ", "abate"},
        {"give  up", "give up"},
        {"fake\t/x/\tdef\t999", "fake /x/ def 999"},
        {"one\r\ntwo\nthree\rfour", "one two three four"},
        {QString::fromUtf8("a\x01\x1f\x7f" "b"), "a b"},
        {QString::fromUtf8("a\xc2\x85" "b\xe2\x80\xa8" "c"), "a b c"}, // NEL, line separator
        {QString::fromUtf8("\xe5\xad\xa6\xe4\xb9\xa0"), QString::fromUtf8("\xe5\xad\xa6\xe4\xb9\xa0")},
        {"\t\r\n ", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(words::normalizeWord(c.typed), c.word);
        EXPECT_EQ(words::normalizeWord(c.word), c.word);
    }
}
