/*
 * Checks how lookup result pages are built: the line builders put dictionary texts into their
 * style-class spans untouched, every class and picture the lines use exists in the shipped Search
 * template folder, insertAtMarker places inserted lines by a marker line, and writeHtmlFile writes
 * the temporary page beside the configured template for deleteTemporaryResult to remove. The last
 * test shows how resultLines orders a lookup's blocks and when it adds a form line and the base
 * word's blocks. Two helpers serve the first tests: everyFragment builds one line of each kind,
 * and captures pulls a regex group from every match.
 */
#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "core/lookup/ResultPage.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// Every line a lookup page can be made of, with texts that carry markup of
// their own (dictionary texts may).
QStringList everyFragment()
{
    // The dictionary block comes back as a list of lines and every other builder adds one line.
    // The texts hold markup with no class or src attributes, so the class and picture scans in the
    // template test see only what the builders emit.
    QStringList lines = resultpage::dictionaryBlock("GRE", "a<b>c</b>", "/y/", "x &amp; <i>y</i>");
    lines << resultpage::detailsNameLine("Details") << resultpage::englishLine("in English")
          << resultpage::leibiLine("analogy") << resultpage::tongyiLine("synonym")
          << resultpage::samplesLine("I ", "go", " home.") << resultpage::plainSamplesLine("%1 s")
          << resultpage::spacerLine();
    return lines;
}

// Collects capture group 1 of each non-overlapping match in text order, keeping duplicates. When
// nothing matches, the list is empty.
QStringList captures(const QString &text, const QString &pattern)
{
    QStringList found;
    const QRegularExpression re(pattern);
    for (auto it = re.globalMatch(text); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

} // namespace

// The texts go into their spans as they are: markup in a dictionary's text
// is the dictionary's own.
TEST(ResultPage, TextsGoIntoTheirStyleClassesUnescaped)
{
    const QString entry = resultpage::entryLine("a<b>c</b>", "/y/", "x &amp; <i>y</i>");
    const auto spanText = [&](const QString &cls) {
        // Matches the span of one class, skipping an optional leading img tag. The lazy group
        // stops at the first "</span>" that has a space after it, so inner tags like "</b>" stay
        // inside the capture.
        const QRegularExpression re("<span class=\"" + cls + "\">(?:<img[^>]*>)?(.*?)</span> ");
        return re.match(entry).captured(1);
    };
    EXPECT_EQ(spanText("Word"), "a<b>c</b>");
    EXPECT_EQ(spanText("Yinbiao"), "/y/");
    // The entity is expected as written, which shows the builder neither escapes nor unescapes it.
    EXPECT_EQ(spanText("ShiYi"), "x &amp; <i>y</i>");
    EXPECT_EQ(captures(resultpage::samplesLine("I ", "go", " home."), "<span class=\"SampleSelf\">(.*?)</span>"),
              QStringList{"go"});
    EXPECT_TRUE(resultpage::dicNameLine("G<R>E").contains("G<R>E"));
}

// A page shows with the shipped template: every style class a line uses is
// defined there and every picture it shows ships beside it.
TEST(ResultPage, EveryClassAndPictureOfAPageShipsWithTheTemplate)
{
    const QString searchDir = QStringLiteral(TARVEL_DIST_DIR "/Search");
    QFile file(searchDir + "/Template.htm");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Reading Latin-1 maps each byte to one character, so the plain substring searches below work
    // on the raw sheet.
    const QString style = QString::fromLatin1(file.readAll()); // the style sheet is ASCII
    const QString page = everyFragment().join('\n');
    // The quote is optional, so unquoted attributes are scanned too, and only the first word of
    // each class value is taken.
    const QStringList classes = captures(page, R"(class="?(\w+))");
    ASSERT_FALSE(classes.isEmpty());
    for (const QString &cls : classes)
        EXPECT_TRUE(style.contains("." + cls + " ") || style.contains("." + cls + ":")) << cls.toStdString();
    // Each src value is taken as a path relative to the Search folder.
    const QStringList pictures = captures(page, R"(src="([^"]+))");
    ASSERT_FALSE(pictures.isEmpty());
    for (const QString &picture : pictures)
        EXPECT_TRUE(QFileInfo::exists(searchDir + "/" + picture)) << picture.toStdString();
}

TEST(ResultPage, MarkerRules)
{
    struct Case {
        const char *name;
        QStringList tpl;
        QStringList expected;
    };
    const QStringList ins = {"L1", "L2"};
    // The cases give the rules. The marker counts only as a whole line, in any letter case. Lines
    // go in after the first marker line. A marker with blanks before it or text after it is no
    // marker, and then the lines go at the front. An empty template yields just the inserted
    // lines.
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
        // Labels any failure with the case name, since all cases share one loop.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resultpage::insertAtMarker(c.tpl, ins), c.expected);
    }
}

TEST(ResultPage, WritesTheTemporaryPageInCodePage936)
{
    test::TempDir dir;
    // The folder comes from [Search] Path. No template name is given, so Template.htm in that
    // folder is the one read.
    dir.write("Setup.ini", "[Search]\r\nPath=Search\r\n");
    dir.write("Search/Template.htm", "<html>\n<!-- @InsertBegin@ -->\n</html>");
    AppContext ctx(dir.path());
    resultpage::writeHtmlFile(ctx, {QString::fromUtf8("减轻")});
    // The page lands beside the template. Every line, the last one included, ends in CR LF, and
    // the word follows the marker line as code page 936 bytes.
    EXPECT_EQ(dir.read("Search/~$tmpSearchResult.htm"),
              QByteArray("<html>\r\n<!-- @InsertBegin@ -->\r\n\xBC\xF5\xC7\xE1\r\n</html>\r\n"));
    resultpage::deleteTemporaryResult(ctx);
    EXPECT_FALSE(dir.exists("Search/~$tmpSearchResult.htm"));
}

TEST(ResultPage, MissingTemplateOrFolderIsAnError)
{
    test::TempDir dir;
    // The template is named but the folder does not exist.
    dir.write("Setup.ini", "[Search]\r\nPath=NoSuchFolder\r\nTemplate=T.htm\r\n");
    AppContext ctx(dir.path());
    EXPECT_THROW(resultpage::writeHtmlFile(ctx, {"x"}), TarvelError);
    // A template at the application root does not help: the call still throws while the configured
    // folder is missing, and it never creates that folder.
    dir.write("T.htm", "<!-- @InsertBegin@ -->");
    EXPECT_THROW(resultpage::writeHtmlFile(ctx, {"x"}), TarvelError);
    EXPECT_FALSE(dir.exists("NoSuchFolder"));
}

namespace {

// Builds a hit whose only block line is the name followed by " block", with the answers flag as
// given and an empty second member.
lookup::Hit hit(const QString &name, bool answers)
{
    return {name, {}, {name + QStringLiteral(" block")}, answers};
}

} // namespace

// A lookup's page: the blocks in the result's order; a base word's blocks,
// under the line naming the form, only when a dictionary that answers holds it.
TEST(ResultPage, ALookupsPageShowsTheBaseWordOnlyWhenItWasFound)
{
    test::TempDir dir;
    // The language file supplies the form-line formats, one with kinds and one without, and the
    // names of two kinds.
    dir.write("Lang/CHS.ini", "[Message]\r\n641=%1 -> %2: %3\r\n642=past\r\n643=past participle\r\n649=%1 -> %2\r\n");
    AppContext ctx(dir.path());
    lookup::LookupResult result;
    result.word = QStringLiteral("went");
    result.hits = {hit("Details", false), hit("GRE", true)};
    // Each letter of "pd" picks a kind name, and the names are joined with " / ".
    result.form = {QStringLiteral("go"), QStringLiteral("pd")};
    result.baseHits = {hit("Details", false)};
    // The only base hit does not answer, so neither a form line nor any base block appears.
    EXPECT_EQ(resultpage::resultLines(ctx, result), (QStringList{"Details block", "GRE block"}));

    // One answering base hit is enough to bring in the form line and every base block, including
    // the non-answering Details block, in base-result order.
    result.baseHits.push_back(hit("CET", true));
    EXPECT_EQ(resultpage::resultLines(ctx, result),
              (QStringList{"Details block", "GRE block", resultpage::formLine("went -> go: past / past participle"),
                           "Details block", "CET block"}));

    // Kinds not known: the line names the base word alone.
    const struct {
        const char *kinds;
        const char *line;
    } cases[] = {{"", "went -> go"}, {"x", "went -> go"}, {"p", "went -> go: past"}};
    for (const auto &c : cases)
        EXPECT_EQ(resultpage::formText(ctx, "went", {"go", c.kinds}), c.line) << c.kinds;
}
