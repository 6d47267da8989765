/*
 * Checks the order in which LanguageFile finds a text. A non-empty text in its own file comes
 * first, then the built-in text for the same section and key, then the caller's fallback. It also
 * checks how messages fill in their placeholders, and that AppContext draws its messages from the
 * built-in texts when the working folder holds no language file.
 */
#include "core/base/AppContext.h"
#include "core/base/LanguageFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tarvel;

TEST(LanguageFile, OwnTextThenBuiltInTextThenDefault)
{
    test::TempDir dir;
    // mnSaveDic is stored with an empty value, so its lookup must fall through to the built-in
    // text instead of returning empty.
    dir.write("ENU.ini", "[MainWin]\r\nmnExit=E&xit\r\nmnSaveDic=\r\nOwnKey=Own\r\n");
    const LanguageFile lang(IniFile(dir.file("ENU.ini")));
    EXPECT_EQ(lang.text("MainWin", "mnExit"), "E&xit");
    // Section and key names are matched regardless of case.
    EXPECT_EQ(lang.text("mainwin", "MNEXIT"), "E&xit");
    EXPECT_EQ(lang.text("MainWin", "mnSaveDic"), "保存词库(&S)");
    EXPECT_EQ(lang.text("MainWin", "mnCopy"), "复制(&C)");
    EXPECT_EQ(lang.text("MainWin", "OwnKey"), "Own");
    EXPECT_EQ(lang.text("MainWin", "NoSuchKey", "fallback"), "fallback");
    // Neither the file nor the built-in texts have this section, and no fallback is given, so the
    // result is empty.
    EXPECT_EQ(lang.text("NoSuchSection", "mnExit"), "");
}

TEST(LanguageFile, BuiltInTextsAreTheDefaultInstallationsChineseFile)
{
    const IniFile &builtIn = LanguageFile::builtIn();
    EXPECT_EQ(builtIn.readString("Application", "Title", ""), "Tarvel 背单词");
    EXPECT_EQ(builtIn.readString("Message", "111", ""), "确实要退出 Tarvel 吗？");
    // The check only sets a lower bound on the number of MainWin entries in the built-in texts, so
    // adding texts does not break it.
    EXPECT_GT(builtIn.readSection("MainWin").size(), 150);
}

TEST(LanguageFile, MessagesOfAnEmptyWorkingFolderAreTheBuiltInOnes)
{
    test::TempDir dir;
    const AppContext ctx(dir.path());
    EXPECT_EQ(ctx.messageText("111"), "确实要退出 Tarvel 吗？");
    EXPECT_EQ(ctx.messageText("301"), "自动浏览");
    // Reading messages must not create a language file in the working folder.
    EXPECT_FALSE(dir.exists("Lang/CHS.ini"));
}

TEST(LanguageFile, MessageFillsInItsPlaceholdersInOnePass)
{
    test::TempDir dir;
    dir.write("ENU.ini", "[Message]\r\n901=%1 and %2\r\n902=%2 before %1\r\n903=No \"%s\" here.\r\n"
                         "904=%1 of %3\r\n905=100% of %1\r\n");
    const LanguageFile lang(IniFile(dir.file("ENU.ini")));
    struct Case {
        const char *code;
        QStringList args;
        QString expected;
    };
    const Case cases[] = {
        {"901", {"a", "b"}, "a and b"},
        {"902", {"a", "b"}, "b before a"},
        // A value that holds a placeholder is not filled in again.
        {"901", {"%2", "b"}, "%2 and b"},
        {"903", {"abate"}, "No \"abate\" here."},
        // A placeholder without a value stays, as does a lone percent sign.
        {"904", {"a"}, "a of %3"},
        {"905", {"x"}, "100% of x"},
        {"901", {}, "%1 and %2"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lang.message(c.code, c.args), c.expected) << c.code;
}

TEST(LanguageFile, AMessageCodeNoFileHoldsShowsAsTheCodeNotAsNothing)
{
    const LanguageFile lang;
    EXPECT_EQ(lang.message("999"), "[999]");
    // With no text for the code, the arguments are appended to "[999]" one after another, each
    // separated by a space, so they stay visible.
    EXPECT_EQ(lang.message("999", {"/x/a.KM", "3"}), "[999] /x/a.KM 3");
    test::TempDir dir;
    const AppContext ctx(dir.path());
    EXPECT_EQ(ctx.messageText("999"), "[999]");
}
