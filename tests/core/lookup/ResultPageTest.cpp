#include "core/app/AppContext.h"
#include "core/app/TarvelError.h"
#include "core/lookup/ResultPage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tarvel;

TEST(ResultPage, FragmentsAreExactAndInsertTextsUnescaped)
{
    EXPECT_EQ(resultpage::entryLine("a<b>", "", "x & y"),
              "<p class=MsoNormal><span class=\"Word\"><img src=\"Images/light.gif\" width=\"9\" height=\"10\">a<b>"
              "</span> <span class=\"Yinbiao\"></span> <span class=\"ShiYi\">x & y</span> </p>");
    EXPECT_EQ(resultpage::dicNameLine("GRE"),
              "<p class=MsoNormal><img src=\"Images/book.gif\" width=\"16\" height=\"16\">  "
              "<span class=\"DicName\">GRE</span></p>");
    EXPECT_EQ(resultpage::detailsNameLine("B"),
              "<p class=MsoNormal><img src=\"Images/bookDetails.gif\" width=\"32\" height=\"32\">  "
              "<span class=\"DicName\">B</span></p>");
    EXPECT_EQ(resultpage::samplesLine("I ", "go", "home."),
              "<p class=\"Samples\">I <span class=\"SampleSelf\">go</span> home.</p>");
    EXPECT_EQ(resultpage::plainSamplesLine("%1 s"), "<p><span class=\"Samples\">%1 s</span></p>");
    EXPECT_EQ(resultpage::spacerLine(), "<p>&nbsp;</p>");
}

TEST(ResultPage, MarkerRules)
{
    struct Case {
        const char *name;
        QStringList tpl;
        QStringList expected;
    };
    const QStringList ins = {"L1", "L2"};
    const Case cases[] = {
        {"exact", {"<html>", "<!-- @InsertBegin@ -->", "</html>"},
         {"<html>", "<!-- @InsertBegin@ -->", "L1", "L2", "</html>"}},
        {"other case", {"a", "<!-- @insertbegin@ -->", "b"}, {"a", "<!-- @insertbegin@ -->", "L1", "L2", "b"}},
        {"first of two", {"<!-- @InsertBegin@ -->", "x", "<!-- @InsertBegin@ -->"},
         {"<!-- @InsertBegin@ -->", "L1", "L2", "x", "<!-- @InsertBegin@ -->"}},
        {"leading blank", {"a", " <!-- @InsertBegin@ -->"}, {"L1", "L2", "a", " <!-- @InsertBegin@ -->"}},
        {"more on the line", {"a", "<!-- @InsertBegin@ --><p>"}, {"L1", "L2", "a", "<!-- @InsertBegin@ --><p>"}},
        {"no marker", {"a", "b"}, {"L1", "L2", "a", "b"}},
        {"empty template", {}, {"L1", "L2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resultpage::insertAtMarker(c.tpl, ins), c.expected);
    }
}

TEST(ResultPage, WritesTheTemporaryPageInCodePage936)
{
    test::TempDir dir;
    dir.write("Setup.ini", "[Search]\r\nPath=Search\r\n");
    dir.write("Search/Template.htm", "<html>\n<!-- @InsertBegin@ -->\n</html>");
    AppContext ctx(dir.path());
    resultpage::writeHtmlFile(ctx, {QString::fromUtf8("减轻")});
    EXPECT_EQ(dir.read("Search/~$tmpSearchResult.htm"),
              QByteArray("<html>\r\n<!-- @InsertBegin@ -->\r\n\xBC\xF5\xC7\xE1\r\n</html>\r\n"));
    resultpage::deleteTemporaryResult(ctx);
    EXPECT_FALSE(dir.exists("Search/~$tmpSearchResult.htm"));
}

TEST(ResultPage, MissingTemplateOrFolderIsAnError)
{
    test::TempDir dir;
    dir.write("Setup.ini", "[Search]\r\nPath=NoSuchFolder\r\nTemplate=T.htm\r\n");
    AppContext ctx(dir.path());
    EXPECT_THROW(resultpage::writeHtmlFile(ctx, {"x"}), TarvelError);
    dir.write("T.htm", "<!-- @InsertBegin@ -->");
    EXPECT_THROW(resultpage::writeHtmlFile(ctx, {"x"}), TarvelError);
    EXPECT_FALSE(dir.exists("NoSuchFolder"));
}
