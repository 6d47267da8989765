#include "core/base/TarvelError.h"
#include "core/words/TabField.h"

#include <gtest/gtest.h>

using namespace tarvel;

namespace {
struct FieldCase {
    const char *line;
    int n;
    const char *expected; // nullptr: an error
};
} // namespace

TEST(GetTabField, SplitsAtEveryTab)
{
    const FieldCase cases[] = {
        {"abate\t/a/\tdef\t3", 0, "abate"},
        {"abate\t/a/\tdef\t3", 2, "def"},
        {"abate\t/a/\tdef\t3", 3, "3"},
        {"abate\t\tdef", 1, ""},          // adjacent tabs give an empty field
        {"abate\t", 1, ""},               // a trailing tab gives an empty last field
        {"\tx", 0, ""},
        {" abate \t x ", 0, " abate "},   // nothing is trimmed
        {"no tab here", 0, ""},           // no tab: no fields, no error
        {"no tab here", 5, ""},
        {"abate\t/a/", 2, nullptr},       // past the last field
        {"a\tb\tc", 3, nullptr},
    };
    for (const FieldCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << " #" << c.n);
        if (c.expected)
            EXPECT_EQ(words::getTabField(QString::fromUtf8(c.line), c.n), QString::fromUtf8(c.expected));
        else
            EXPECT_THROW(words::getTabField(QString::fromUtf8(c.line), c.n), TarvelError);
    }
}
