#include "core/base/AppContext.h"
#include "core/base/LanguageFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tarvel;

TEST(LanguageFile, OwnTextThenBuiltInTextThenDefault)
{
    test::TempDir dir;
    dir.write("ENU.ini", "[MainWin]\r\nmnExit=E&xit\r\nmnSaveDic=\r\nOwnKey=Own\r\n");
    const LanguageFile lang(IniFile(dir.file("ENU.ini")));
    EXPECT_EQ(lang.text("MainWin", "mnExit"), "E&xit");
    EXPECT_EQ(lang.text("mainwin", "MNEXIT"), "E&xit");
    EXPECT_EQ(lang.text("MainWin", "mnSaveDic"), "保存词库(&S)");
    EXPECT_EQ(lang.text("MainWin", "mnCopy"), "复制(&C)");
    EXPECT_EQ(lang.text("MainWin", "OwnKey"), "Own");
    EXPECT_EQ(lang.text("MainWin", "NoSuchKey", "fallback"), "fallback");
    EXPECT_EQ(lang.text("NoSuchSection", "mnExit"), "");
}

TEST(LanguageFile, BuiltInTextsAreTheDefaultInstallationsChineseFile)
{
    const IniFile &builtIn = LanguageFile::builtIn();
    EXPECT_EQ(builtIn.readString("Application", "Title", ""), "Tarvel 背单词");
    EXPECT_EQ(builtIn.readString("Message", "111", ""), "确实要退出 Tarvel 吗？");
    EXPECT_GT(builtIn.readSection("MainWin").size(), 150);
}

TEST(LanguageFile, MessagesOfAnEmptyWorkingFolderAreTheBuiltInOnes)
{
    test::TempDir dir;
    const AppContext ctx(dir.path());
    EXPECT_EQ(ctx.messageText("111"), "确实要退出 Tarvel 吗？");
    EXPECT_EQ(ctx.messageText("301", "x"), "自动浏览");
    EXPECT_EQ(ctx.messageText("999", "x"), "x");
    EXPECT_FALSE(dir.exists("Lang/CHS.ini"));
}
