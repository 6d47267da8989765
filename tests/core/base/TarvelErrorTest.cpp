/*
 * Checks that a TarvelError can be shown as text in more than one language. With no argument
 * text() uses the built-in Chinese texts. It can also take the English test texts or the language
 * chosen by a working folder's Setup.ini. thrownBy runs a body and returns the TarvelError it
 * throws, so each test can inspect the error's code and arguments.
 */
#include "core/base/AppContext.h"
#include "core/base/LanguageFile.h"
#include "core/base/TarvelError.h"
#include "core/base/TextFile.h"
#include "core/words/WordTable.h"
#include "support/EnglishTexts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// The error thrown by body, which must throw one.
TarvelError thrownBy(const std::function<void()> &body)
{
    // Only TarvelError is caught; any other exception leaves the helper and fails the test.
    try {
        body();
    } catch (const TarvelError &e) {
        return e;
    }
    // ADD_FAILURE records the failure without stopping, and the function still returns an error
    // with code 000 so the caller has a value to check.
    ADD_FAILURE() << "no TarvelError";
    return TarvelError("000");
}

} // namespace

TEST(TarvelError, ABookThatCannotBeReadIsToldInTheLanguageOfTheWindow)
{
    test::TempDir dir;
    const QString path = dir.file("Data/Missing.KM");
    WordTable table;
    qint16 type = 0;
    // The folder has no Data/Missing.KM, so readBook must throw.
    const TarvelError e = thrownBy([&] { table.readBook(path, type); });

    EXPECT_EQ(e.text(test::englishTexts()), "Unable to read " + path);
    EXPECT_EQ(e.text(), QString::fromUtf8("无法读取 ") + path);
    // The working folder's language file decides; without one the built-in
    // texts speak.
    EXPECT_EQ(e.text(AppContext(dir.path()).language()), e.text());
    // Setup.ini points UI_Face at Lang/ENU.ini, and that file holds only message 700, so the match
    // below holds only if the error's code is 700 and its first argument is the path.
    dir.write("Setup.ini", "[UI]\r\nUI_Face=\\Lang\\ENU.ini\r\n");
    dir.write("Lang/ENU.ini", "[Message]\r\n700=Cannot open %1.\r\n");
    EXPECT_EQ(e.text(AppContext(dir.path()).language()), "Cannot open " + path + ".");
}

TEST(TarvelError, ErrorsOfTheCoreHaveTextsInBothLanguages)
{
    test::TempDir dir;
    dir.write("folder/a.txt", "x");
    // Two core failures are collected here: reading a text file that does not exist, and an atomic
    // write into a folder that does not exist.
    const TarvelError errors[] = {
        thrownBy([&] { TextFile::read(dir.file("none.txt")); }),
        thrownBy([&] { writeFileAtomically(dir.file("nofolder/a.txt"), "x"); }),
    };
    for (const TarvelError &e : errors) {
        const QString chinese = e.text();
        const QString inEnglish = e.text(test::englishTexts());
        // An unknown code shows as "[code]", so text that does not start with '[' means both the
        // built-in and the English texts hold this error's code.
        EXPECT_FALSE(chinese.startsWith('[')) << e.what();
        EXPECT_FALSE(inEnglish.startsWith('[')) << e.what();
        EXPECT_NE(chinese, inEnglish) << e.what();
        // The first argument, the path, must appear in the text of both languages.
        EXPECT_TRUE(chinese.contains(e.args().value(0))) << chinese.toStdString();
        EXPECT_TRUE(inEnglish.contains(e.args().value(0))) << inEnglish.toStdString();
    }
}
