/*
 * Exercises the main window's word lookup from end to end against a throwaway data folder. The
 * fixture writes a settings file, two small dictionaries, a details book with its index, a page
 * template and a study plan. Each test then builds an AppContext on that folder and starts the
 * window through FakePlatform, which keeps every browser, sound and voice it makes, while
 * FakeAsker collects the dialogs. Tests type into the window's boxes or click its controls, then
 * check the written result page, the notebook file, the status bar and the page the search panel
 * shows. Any file a test changes must be written before its AppContext is built.
 */
#include "core/base/AppContext.h"
#include "ui/support/Child.h"
#include "support/TempDir.h"
#include "ui/support/FakeAsker.h"
#include "ui/support/FakePlatform.h"
#include "ui/support/Running.h"
#include "ui/lookup/LookupController.h"
#include "ui/lookup/LookupPage.h"
#include "ui/lookup/SearchPanel.h"
#include "ui/options/OptionsPage.h"
#include "ui/base/Gauge.h"
#include "ui/base/ProgressWindow.h"
#include "ui/words/DicManageTab.h"
#include "ui/words/EcdictImportAction.h"
#include "ui/frame/StatusBar.h"
#include "ui/study/DisplayPage.h"
#include "ui/support/FireTimer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <tuple>

using namespace tarvel;

namespace {

// Each test gets a fresh temporary folder; the fake asker is shared with the fake platform so
// dialog calls made by the window land in its errors, informations and files lists.
struct LookupFixture : ::testing::Test {
    test::TempDir dir;
    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    test::FakePlatform fakes{asker};

    void SetUp() override
    {
        // FileName maps each book name to its file under DicPath, DicName names only GRE.KM,
        // Search Path is where result pages and saved pages go, and Detail_Dic points at the
        // details book with a backslashed path.
        dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\nCET=CET.KM\r\n[DicName]\r\nGRE.KM=GRE\r\n"
                               "[Dic]\r\nDicPath=Data\r\n[Search]\r\nPath=Search\r\n[Detail_Dic]\r\npath=\\Data\\DetailsDic\\\r\n");
        // Dictionary lines are word, phonetic, definition and a count, split by tabs; both books
        // hold abate with different texts, so a page can show whose entry came from where.
        dir.write("Data/GRE.KM", "abate\t/a/\tgre-def\t1\r\n");
        dir.write("Data/CET.KM", "abate\t/b/\tcet-def\t2\r\n");
        dir.write("Data/DetailsDic/borel_word.km", "abate#[e]jian@to lessen$$%^&Sample:abate it&*&\r\n");
        // The index gives abate a position into borel_word.km; a later test points it past the end
        // of that file.
        dir.write("Data/DetailsDic/borel_word.idx", "[Index]\r\nabate=0\r\n");
        dir.write("Search/Template.htm", "<html><body>\r\n<!-- @InsertBegin@ -->\r\n</body></html>\r\n");
        // The default plan names my.km as the notebook; tests read it from Data, the DicPath
        // folder, to see which words were recorded and with whose texts.
        dir.write("StudyPlan/_DefaultPlan.ini", "[MyDic]\r\nFileName=my.km\r\n");
    }

    // Types the word into the box and presses Enter.
    static void lookUp(QLineEdit *box, const QString &word)
    {
        // The text is replaced, not appended, so a word left in the box by the previous lookup
        // does not leak into this one.
        box->setText(word);
        // The key event is delivered synchronously, so callers can check files and widgets right
        // after this returns without waiting on the event loop.
        QTest::keyClick(box, Qt::Key_Return);
    }

    // The page the lookup page's result panel shows.
    static int shownPage(const MainWindow &win)
    {
        // Compared with the SearchPanel page constants to tell the local result page from a web
        // engine's page.
        return test::child<LookupPage>(win, "TabSheet3")->searchPanel()->currentIndex();
    }
};

} // namespace

TEST_F(LookupFixture, EnterInInputWritesThePageSwitchesToItAndRecordsTheWord)
{
    AppContext ctx(dir.path());
    auto win = fakes.start(ctx);
    QStringList spoken;
    // Connected before typing so the speech request made during the lookup is caught; each request
    // is kept as its kind followed by its text, as in "1abate".
    QObject::connect(win.app().lookupController(), &LookupController::speakRequested,
                     [&](int kind, const QString &t) { spoken << QString::number(kind) + t; });

    auto *input = test::child<QLineEdit>(*win, "Input");
    ASSERT_NE(input, nullptr);
    lookUp(input, "abate");

    EXPECT_TRUE(asker->errors.isEmpty()) << asker->errors.join("\n").toStdString();
    EXPECT_EQ(test::child<QTabWidget>(*win, "PageControl")->currentIndex(), int(Page::Lookup));
    EXPECT_EQ(shownPage(*win), SearchPanel::LocalPage);
    const QByteArray page = dir.read("Search/~$tmpSearchResult.htm");
    EXPECT_TRUE(page.contains("bookDetails.gif")) << page.constData();
    EXPECT_TRUE(page.contains("gre-def"));
    EXPECT_TRUE(page.contains("cet-def"));
    // The details book's text comes before GRE's definition on the page.
    EXPECT_LT(page.indexOf("jian"), page.indexOf("gre-def"));
    ASSERT_FALSE(fakes.browsers.made.isEmpty());
    EXPECT_EQ(fakes.browsers.made[0]->url(), QUrl::fromLocalFile(dir.file("Search/~$tmpSearchResult.htm")));
    // The typed word with the last dictionary's texts.
    EXPECT_EQ(dir.read("Data/my.km"), "abate\t/b/\tcet-def\t1\r\n");
    EXPECT_EQ(spoken, QStringList{"1abate"});
    // The looked-up word is left selected, so typing the next word replaces it.
    EXPECT_EQ(input->selectedText(), "abate");
}

TEST_F(LookupFixture, UnknownWordShowsTheFirstEngineTabAndStillRecordsIt)
{
    AppContext ctx(dir.path());
    auto win = fakes.start(ctx);
    auto *input = test::child<QLineEdit>(*win, "Input");
    // Unticking GRE on the searched list keeps it out of the search.
    lookUp(input, "Abate");
    // No web dictionary is ticked: a notice of our own on the local page.
    EXPECT_EQ(shownPage(*win), SearchPanel::LocalPage);
    // A word no book holds writes no result page, yet the notebook still gets a line with empty
    // phonetic and definition and a count of 1.
    EXPECT_FALSE(dir.exists("Search/~$tmpSearchResult.htm"));
    EXPECT_EQ(dir.read("Data/my.km"), "Abate\t\t\t1\r\n");

    // Blank input is ignored: the notebook is unchanged.
    lookUp(input, "   ");
    EXPECT_EQ(dir.read("Data/my.km"), "Abate\t\t\t1\r\n");
    // Escape leaves the lookup page for the display page.
    QTest::keyClick(input, Qt::Key_Escape);
    EXPECT_EQ(test::child<QTabWidget>(*win, "PageControl")->currentIndex(), int(Page::Display));
}

TEST_F(LookupFixture, ApplyStoresTheListsAndRefillsTheDictionaryBox)
{
    AppContext ctx(dir.path());
    auto win = fakes.start(ctx);
    auto *choosedic = win->findChild<QComboBox *>("choosedic");
    ASSERT_NE(choosedic, nullptr);
    // Both books are in the dictionary box at start.
    EXPECT_EQ(choosedic->count(), 2);

    DicManageTab *tab = test::child<OptionsPage>(*win, "TabSheet6")->dicManageTab();
    QListWidget *searched = test::child<QListWidget>(*tab, "DicSearched");
    ASSERT_EQ(searched->count(), 2);
    // The first searched entry is GRE; it is unticked and made current so the move below carries
    // it.
    searched->item(0)->setCheckState(Qt::Unchecked);
    searched->setCurrentRow(0);
    tab->enableSearchedList();
    // Moving to the bottom keeps the item's tick and moves the current row with it, from 0 to 1.
    tab->moveToBottom();
    EXPECT_EQ(searched->item(1)->text(), "GRE");
    EXPECT_EQ(searched->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(searched->currentRow(), 1);
    test::child<QListWidget>(*tab, "DicInstalled")->item(1)->setCheckState(Qt::Unchecked); // installed list is disabled, but marks are stored
    tab->applyDictionaries();
    EXPECT_TRUE(asker->errors.isEmpty());
    EXPECT_EQ(test::child<QTabWidget>(*win, "PageControl")->currentIndex(), int(Page::Display));
    // The stored order follows the searched list, CET then GRE, with GRE's untick kept; the
    // installed marks record CET as 0 from the unticked installed entry.
    EXPECT_TRUE(dir.read("Setup.ini").endsWith("[InstalledDic]\r\nGRE=1\r\nCET=0\r\n\r\n\r\n[SearchedDic]\r\nCET=1\r\nGRE=0\r\n\r\n"));
    // With CET's installed mark cleared the box refills with one entry.
    EXPECT_EQ(choosedic->count(), 1);

    // The next lookup consults only CET.
    auto *input = test::child<QLineEdit>(*win, "Input");
    lookUp(input, "abate");
    const QByteArray page = dir.read("Search/~$tmpSearchResult.htm");
    EXPECT_FALSE(page.contains("gre-def"));
    EXPECT_TRUE(page.contains("cet-def"));
}

namespace {

// Takes the payload after the first comma of a data URL and decodes it from base64 as UTF-8; with
// no comma indexOf gives -1 and the whole text is decoded.
QString noticeHtml(const QUrl &url)
{
    const QString text = url.toString();
    const qsizetype comma = text.indexOf(',');
    return QString::fromUtf8(QByteArray::fromBase64(text.mid(comma + 1).toLatin1()));
}

} // namespace

TEST_F(LookupFixture, AMissWithoutWebDictionariesShowsANoticeAndWritesNoPage)
{
    // Gives message 421 a template with a %s slot for the missed word.
    dir.write("Lang/CHS.ini", "[Message]\r\n421=No \"%s\" here.\r\n");
    AppContext ctx(dir.path());
    auto win = fakes.start(ctx);
    auto *input = test::child<QLineEdit>(*win, "Input");
    // The typed word carries markup and an entity so the test can see how it is escaped.
    input->setText("x<b>&amp;");
    QTest::keyClick(input, Qt::Key_Return);

    EXPECT_TRUE(asker->errors.isEmpty()) << asker->errors.join("\n").toStdString();
    EXPECT_EQ(shownPage(*win), SearchPanel::LocalPage);
    EXPECT_FALSE(dir.exists("Search/~$tmpSearchResult.htm"));
    ASSERT_FALSE(fakes.browsers.made.isEmpty());
    const QUrl shown = fakes.browsers.made[0]->url();
    EXPECT_EQ(shown.scheme(), "data");
    const QString html = noticeHtml(shown);
    // The word is escaped once and set in bold inside the notice: "&amp;" becomes "&amp;amp;", and
    // the template's quotes become &quot;.
    EXPECT_TRUE(html.contains("No &quot;<b>x&lt;b&gt;&amp;amp;</b>&quot; here.")) << html.toStdString();
    // The status bar shows the same message as plain text, unescaped.
    EXPECT_EQ(win->status()->message(), "No \"x<b>&amp;\" here.");
    // The notice is never kept as the word's cached page.
    fakes.browsers.made[0]->finish(true);
    EXPECT_TRUE(fakes.browsers.made[0]->saved.isEmpty());

    // The next lookup that finds its word clears the message.
    lookUp(input, "abate");
    EXPECT_EQ(win->status()->message(), "");
}

// The pointer position over the pages has a place of its own: the warning
// of a lookup stays through any mouse moves until its time is up.
TEST_F(LookupFixture, ALookupsWarningOutlastsMouseMovesUntilItsTimeIsUp)
{
    // Without CET's file the lookup's status message names both the word and CET.
    QFile::remove(dir.file("Data/CET.KM"));
    AppContext ctx(dir.path());
    auto win = fakes.start(ctx);
    win->show();
    lookUp(test::child<QLineEdit>(*win, "Input"), "zzz");
    const QString warning = win->status()->message();
    ASSERT_TRUE(warning.contains("zzz") && warning.contains("CET")) << warning.toStdString();

    win->navigator().openPage(Page::Display);
    auto *display = test::child<DisplayPage>(*win, "TabSheet2");
    // Moves are sent both to the display frame and to the page itself, at two points each; the
    // last point, (3, 4), is the one the status bar should show.
    for (QWidget *over : QList<QWidget *>{test::child<QFrame>(*display, "DisplayScreen"), display}) {
        for (const QPoint pos : {QPoint(662, 452), QPoint(3, 4)}) {
            QMouseEvent move(QEvent::MouseMove, pos, over->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(over, &move);
        }
    }
    EXPECT_EQ(win->status()->message(), warning);
    // The pointer position is written as "x 3, y 4 " in its own place, leaving the message
    // untouched.
    EXPECT_EQ(win->status()->pointerPosition(), "x 3, y 4 ");

    // Firing the status bar's message timer by hand stands for the message's time running out.
    test::fireTimer(*test::child<QTimer>(*win->status(), "StatusMessageTimer"));
    EXPECT_EQ(win->status()->message(), "");
}

TEST_F(LookupFixture, AMissWithWebDictionariesShowsTheFirstTickedEngine)
{
    const struct {
        const char *ticks;
        int page;
    } cases[] = {{"0=1\r\n1=1\r\n", SearchPanel::Engine1Page}, {"0=0\r\n1=1\r\n", SearchPanel::Engine2Page}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ticks);
        // The settings are rewritten for each case with web engines on and two engine addresses,
        // and the case's ticks appended under UseSearchEngine.
        dir.write("Setup.ini", QByteArray("[FileName]\r\nGRE=GRE.KM\r\n[Dic]\r\nDicPath=Data\r\n[Search]\r\nPath=Search\r\n"
                                          "UserSearchEngine=1\r\n[SearchEngine]\r\nSearchEngine01=http://one.test/\r\n"
                                          "SearchEngine02=http://two.test/\r\n[UseSearchEngine]\r\n")
                                   + c.ticks);
        AppContext ctx(dir.path());
        auto win = fakes.start(ctx);
        lookUp(test::child<QLineEdit>(*win, "Input"), "zzz");
        EXPECT_EQ(shownPage(*win), c.page);
        // In both cases existingBrowser(1) gives nothing after the miss.
        EXPECT_EQ(test::child<LookupPage>(*win, "TabSheet3")->searchPanel()->existingBrowser(1), nullptr);
        // A miss that goes to a web engine writes no local result page.
        EXPECT_FALSE(dir.exists("Search/~$tmpSearchResult.htm"));
    }
}

TEST_F(LookupFixture, AnUnreadableDictionaryIsNamedOnceAndTheOthersAnswer)
{
    // CET's file is gone and the details index points past its data file.
    QFile::remove(dir.file("Data/CET.KM"));
    // Index position 9 lies past the end of the details file, so the details entry cannot be read.
    dir.write("Data/DetailsDic/borel_word.idx", "[Index]\r\nabate=9\r\n");
    AppContext ctx(dir.path());
    auto win = fakes.start(ctx);
    auto *input = test::child<QLineEdit>(*win, "Input");
    lookUp(input, "abate");

    EXPECT_TRUE(asker->errors.isEmpty()) << asker->errors.join("\n").toStdString();
    EXPECT_EQ(shownPage(*win), SearchPanel::LocalPage);
    const QByteArray page = dir.read("Search/~$tmpSearchResult.htm");
    EXPECT_TRUE(page.contains("gre-def"));
    // Neither the details block nor a CET heading is on the page; GRE alone answers.
    EXPECT_FALSE(page.contains("bookDetails.gif"));
    EXPECT_FALSE(page.contains(">CET<"));
    const QString status = win->status()->message();
    // Each unreadable book is named exactly once in the status message, not once per failed read.
    EXPECT_EQ(status.count("CET"), 1) << status.toStdString();
    EXPECT_EQ(status.count(QString::fromUtf8("Borel词汇")), 1) << status.toStdString();
    // The notebook takes GRE's texts since CET gave none.
    EXPECT_EQ(dir.read("Data/my.km"), "abate\t/a/\tgre-def\t1\r\n");

    // Nothing found while CET could not be read: the stored texts stay.
    lookUp(input, "abet");
    EXPECT_TRUE(asker->errors.isEmpty());
    EXPECT_EQ(dir.read("Data/my.km"), "abate\t/a/\tgre-def\t1\r\n");
    EXPECT_TRUE(win->status()->message().contains("CET"));

    // The mini window's lookup goes on as well.
    auto *mini = win->findChild<QLineEdit *>("input_mini");
    ASSERT_NE(mini, nullptr);
    mini->setText("abate");
    // The mini window's lookup is called directly after filling its box; the count going from 1 to
    // 2 shows it records the word too.
    win.app().lookupController()->lookUpMiniWord();
    EXPECT_TRUE(asker->errors.isEmpty());
    EXPECT_EQ(dir.read("Data/my.km"), "abate\t/a/\tgre-def\t2\r\n");
}

TEST_F(LookupFixture, TabsAndLineBreaksInTheTypedWordForgeNoRecord)
{
    AppContext ctx(dir.path());
    auto win = fakes.start(ctx);
    auto *input = test::child<QLineEdit>(*win, "Input");
    // The typed text holds tabs and a line break that look like a whole notebook line followed by
    // a second record.
    lookUp(input, "zz\t/x/\tforged\t999\r\nabate\t\t\t77");
    // Every run of inner whitespace becomes one space, so the typed text stays a single unknown
    // word in one four-field line with count 1.
    EXPECT_EQ(dir.read("Data/my.km"), "zz /x/ forged 999 abate 77\t\t\t1\r\n");

    // Outer blanks go: the word is found and counted with the plain one.
    lookUp(input, "  abate\t");
    lookUp(input, "abate");
    EXPECT_EQ(dir.read("Data/my.km"), "zz /x/ forged 999 abate 77\t\t\t1\r\nabate\t/b/\tcet-def\t2\r\n");
    EXPECT_TRUE(asker->errors.isEmpty());
}

TEST_F(LookupFixture, TheResultPageIsSavedUnderTheWordLookedUpNotTheTextTypedSince)
{
    AppContext ctx(dir.path());
    auto win = fakes.start(ctx);
    auto *input = test::child<QLineEdit>(*win, "Input");
    lookUp(input, "abate");
    ASSERT_FALSE(fakes.browsers.made.isEmpty());
    // The user types the next word before the page has loaded.
    input->setText("abet");
    // The save on load uses the word that was looked up, giving Search/abate.html.
    fakes.browsers.made[0]->finish(true);
    EXPECT_EQ(fakes.browsers.made[0]->saved, QStringList{dir.file("Search/abate.html")});
}

TEST_F(LookupFixture, ACapitalisedWordAnsweredFromASavedPageCountsWithItsLowerCaseEntry)
{
    // A saved page under the capitalised word exists before the window starts.
    dir.write("Search/Abate.html", "<html><body>saved</body></html>");
    AppContext ctx(dir.path());
    auto win = fakes.start(ctx);
    auto *input = test::child<QLineEdit>(*win, "Input");
    for (int i = 0; i < 3; ++i)
        lookUp(input, "Abate");
    // The browser shows the saved page rather than a freshly written one.
    EXPECT_EQ(fakes.browsers.made[0]->url(), QUrl::fromLocalFile(dir.file("Search/Abate.html")));
    const QList<QByteArray> lines = dir.read("Data/my.km").split('\n');
    ASSERT_EQ(lines.size(), 2) << dir.read("Data/my.km").toStdString(); // one line, the final empty piece
    EXPECT_TRUE(lines[0].startsWith("abate\t/")) << lines[0].toStdString();
    // Three lookups of "Abate" raise the lowercase entry's count to 3; the line keeps its "\r"
    // since the split is on "\n" only.
    EXPECT_TRUE(lines[0].endsWith("def\t3\r")) << lines[0].toStdString();
    EXPECT_TRUE(asker->errors.isEmpty()) << asker->errors.join("\n").toStdString();
}

TEST_F(LookupFixture, AnInflectedFormShowsItsBaseWordsEntryUnderALineNamingTheForm)
{
    dir.write("Data/GRE.KM", "abate\t/a/\tgre-def\t1\r\ngo\t/g/\tgo-def\t1\r\nwent\t/w/\tgo-past\t1\r\n"
                             "good\t/gd/\tgood-def\t1\r\nbetter\t/b/\tbetter-def\t1\r\n");
    // Each forms line is form, base word and a one-letter code.
    dir.write("Data/ECDICT_FORMS.txt", "\xEF\xBB\xBFwent\tgo\tp\r\nabated\tabate\td\r\nbetter\tgood\tr\r\n"
                                       "zebras\tzebra\ts\r\n");
    // Message 641 formats the line from the form, its base and the code's name; the assertions
    // below tie p to 642, d to 643 and r to 646.
    dir.write("Lang/CHS.ini", "[Message]\r\n641=%1 -> %2, %3\r\n643=past participle\r\n642=past tense\r\n"
                              "646=comparative\r\n");
    AppContext ctx(dir.path());
    auto win = fakes.start(ctx);
    QLabel *hint = test::child<LookupPage>(*win, "TabSheet3")->baseFormHint();
    auto *input = test::child<QLineEdit>(*win, "Input");
    // Read as Latin-1, which is enough for the ASCII texts checked here.
    const auto page = [&] { return QString::fromLatin1(dir.read("Search/~$tmpSearchResult.htm")); };

    // A form no dictionary holds: the line, then its base word's entry; the
    // notebook records the base word with that entry.
    lookUp(input, "abated");
    EXPECT_EQ(shownPage(*win), SearchPanel::LocalPage);
    const QString abated = page();
    // "abated" with code d becomes "abated -&gt; abate, past participle", the arrow escaped as
    // HTML.
    ASSERT_TRUE(abated.contains("abated -&gt; abate, past participle")) << abated.toStdString();
    EXPECT_LT(abated.indexOf("past participle"), abated.indexOf("gre-def"));
    // The hint stays hidden because the base word is in a dictionary.
    EXPECT_TRUE(hint->isHidden());
    EXPECT_TRUE(dir.read("Data/my.km").startsWith("abate\t"));
    EXPECT_FALSE(dir.read("Data/my.km").contains("abated"));

    // Forms with entries of their own show theirs first, and are recorded
    // with their own entry.
    for (const auto &[form, own, line, base] :
         {std::tuple{"went", "go-past", "went -&gt; go, past tense", "go-def"},
          std::tuple{"better", "better-def", "better -&gt; good, comparative", "good-def"}}) {
        lookUp(input, form);
        const QString html = page();
        ASSERT_TRUE(html.contains(line)) << html.toStdString();
        // A form with its own entry shows that entry first, then the line, then the base word's
        // entry.
        EXPECT_LT(html.indexOf(own), html.indexOf(line)) << form;
        EXPECT_LT(html.indexOf(line), html.indexOf(base)) << form;
    }
    EXPECT_TRUE(dir.read("Data/my.km").contains("went\t/w/\tgo-past\t1"));

    // Not a form: no line. A form whose base no dictionary holds either:
    // the hint names it.
    lookUp(input, "abate");
    EXPECT_FALSE(page().contains("-&gt;"));
    // GRE here has no zebra, so the base of "zebras" is found nowhere and the hint below the page
    // names it in bold.
    lookUp(input, "zebras");
    EXPECT_FALSE(hint->isHidden());
    EXPECT_TRUE(hint->text().contains("<b>zebra</b>"));
    EXPECT_TRUE(asker->errors.isEmpty()) << asker->errors.join("\n").toStdString();
}

TEST_F(LookupFixture, AMisspeltWordSuggestsSpellingsWhoseLinksLookThemUp)
{
    dir.write("Data/GRE.KM", "abate\t/a/\tgre-def\t1\r\nabase\t/s/\tbase-def\t1\r\nzebra\t/z/\tz-def\t1\r\n");
    // Ranks give abase 10 and abate 20.
    dir.write("Data/ECDICT_RANKS.txt", "\xEF\xBB\xBF" "abase\t10\r\nabate\t20\r\n");
    dir.write("Lang/CHS.ini", "[Message]\r\n640=Did you mean:\r\n");
    // A web dictionary is on: the suggestions still show, on our own page.
    dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\n[Dic]\r\nDicPath=Data\r\n[Search]\r\nPath=Search\r\n"
                           "UserSearchEngine=1\r\n[SearchEngine]\r\nSearchEngine01=http://one.test/\r\n"
                           "[UseSearchEngine]\r\n0=1\r\n");
    AppContext ctx(dir.path());
    auto win = fakes.start(ctx);
    auto *input = test::child<QLineEdit>(*win, "Input");
    // "abtae" is in no book, so the local page offers near spellings even though a web engine is
    // ticked.
    lookUp(input, "abtae");

    EXPECT_EQ(shownPage(*win), SearchPanel::LocalPage);
    const auto made = fakes.browsers.made;
    // Several browsers may have been made; the local pages browser is picked by its kind.
    const auto localAt = std::find_if(made.begin(), made.end(),
                                      [](test::FakeWebBrowser *b) { return b->kind == BrowserKind::LocalPages; });
    ASSERT_NE(localAt, made.end());
    test::FakeWebBrowser *local = *localAt;
    const QString html = noticeHtml(local->url());
    EXPECT_TRUE(html.contains("Did you mean:")) << html.toStdString();
    // abate is one swap away, abase two edits: nearer first despite its rank.
    const qsizetype abate = html.indexOf("<a href=\"lookup:abate\">abate</a>");
    const qsizetype abase = html.indexOf("<a href=\"lookup:abase\">abase</a>");
    EXPECT_GE(abate, 0);
    EXPECT_GT(abase, abate);
    // zebra is too far from the typed word to be suggested.
    EXPECT_FALSE(html.contains("zebra"));

    // Emitting the link signal stands for clicking a suggestion: the word goes into the box and is
    // looked up.
    Q_EMIT local->wordLinkActivated("abase");
    EXPECT_EQ(input->text(), "abase");
    EXPECT_EQ(shownPage(*win), SearchPanel::LocalPage);
    EXPECT_TRUE(dir.read("Search/~$tmpSearchResult.htm").contains("base-def"));

    // Nothing near: the web dictionary's page, as before.
    lookUp(input, "qqqqqqq");
    EXPECT_EQ(shownPage(*win), SearchPanel::Engine1Page);
    EXPECT_TRUE(asker->errors.isEmpty()) << asker->errors.join("\n").toStdString();
}

TEST_F(LookupFixture, ToolsImportOfEcdictShowsProgressAndTheNewBooksAtOnce)
{
    // A small export with a header row and two entries; the second carries an exchange field
    // linking went to go.
    dir.write("src/ecdict.csv", "word,phonetic,definition,translation,pos,collins,oxford,tag,bnc,frq,exchange\n"
                                "zeal,zi:l,,n. \xE7\x83\xAD\xE6\x83\x85,,,,gre,10,10,\n"
                                "went,went,,go\xE7\x9A\x84\xE8\xBF\x87\xE5\x8E\xBB\xE5\xBC\x8F,,,,,0,0,0:go/1:p\n");
    AppContext ctx(dir.path());
    auto win = fakes.start(ctx);
    auto *choosedic = win->findChild<QComboBox *>("choosedic");
    ASSERT_NE(choosedic, nullptr);
    ASSERT_EQ(choosedic->count(), 2);

    EcdictImportAction *action = win.app().ecdictImport();
    std::vector<int> seen;
    // Each progress value is kept, or -1 if the progress window was hidden when it came.
    QObject::connect(action->progressWindow()->gauge2(), &Gauge::progressChanged, [&](int v) {
        seen.push_back(action->progressWindow()->isVisible() ? v : -1);
    });
    // The fake file dialog answers with this path.
    asker->files = {dir.file("src/ecdict.csv")};
    action->chooseAndImport();

    EXPECT_TRUE(asker->errors.isEmpty()) << asker->errors.join("\n").toStdString();
    ASSERT_EQ(asker->informations.size(), 1);
    EXPECT_FALSE(action->progressWindow()->isVisible());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 100);
    // No -1 means every progress value arrived while the window was visible, and the last value is
    // 100.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), -1), 0);
    // The import adds nine books to the dictionary box at once, no restart needed.
    EXPECT_EQ(choosedic->count(), 2 + 9);
    EXPECT_GE(choosedic->findText(QString::fromUtf8("GRE词汇")), 0);

    // Lookups answer from the new dictionary; the bad file is reported.
    test::child<QLineEdit>(*win, "Input")->setText("zeal");
    QTest::keyClick(test::child<QLineEdit>(*win, "Input"), Qt::Key_Return);
    EXPECT_TRUE(dir.read("Search/~$tmpSearchResult.htm").contains("\xC8\xC8\xC7\xE9")); // 热情 in the page's code page
    // Importing a file that does not exist reports exactly one error and still hides the progress
    // window.
    asker->files = {dir.file("src/missing.csv")};
    action->chooseAndImport();
    EXPECT_EQ(asker->errors.size(), 1);
    EXPECT_FALSE(action->progressWindow()->isVisible());
}

TEST_F(LookupFixture, SpeakButtonSpeaksTheLookupBoxInLowerCaseRecordingFirst)
{
    // Appends a TTS section pointing at the Voice folder.
    dir.write("Setup.ini", dir.read("Setup.ini") + "[TTS]\r\nTTS_B_Path=Voice\r\n");
    // The word list maps apple and book to sound files, but only apple's file exists.
    dir.write("Voice/wordlist999.txt", "apple=apple.wav\r\nbook=book.wav\r\n");
    dir.write("Voice/a/apple.wav", "RIFF");
    AppContext ctx(dir.path());
    {
        // The window lives only in this block, so it is closed before the fakes' played and spoken
        // lists are read.
        auto win = fakes.start(ctx);
        QAction *speak = win->findChild<QAction *>("tBtnSpeak");
        ASSERT_TRUE(speak && speak->isEnabled());

        test::child<QLineEdit>(*win, "Input")->setText("  Apple ");
        speak->trigger();
        test::child<QLineEdit>(*win, "Input")->setText("Book");
        speak->trigger();
        test::child<QLineEdit>(*win, "Input")->clear();
        speak->trigger();
    }
    // "  Apple " is trimmed and lowercased to match the list and plays its file; "Book" has no
    // file and goes to the voice as "book"; the empty box gives nothing.
    EXPECT_EQ(fakes.sound->played, QStringList{dir.file("Voice/a/apple.wav")});
    EXPECT_EQ(fakes.voice->spoken, QStringList{"book"});
}

TEST_F(LookupFixture, DictionariesAreIndexedAheadAndTheFirstLookupUsesThoseTables)
{
    // Both books are named, ticked for searching and have details configured.
    dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\nCET=CET.KM\r\n[DicName]\r\nGRE.KM=GRE\r\nCET.KM=CET\r\n"
                           "[SearchedDic]\r\nGRE=1\r\nCET=1\r\n[Dic]\r\nDicPath=Data\r\n[Search]\r\nPath=Search\r\n"
                           "[Detail_Dic]\r\npath=\\Data\\DetailsDic\\\r\n");
    AppContext ctx(dir.path());
    auto win = fakes.start(ctx);
    lookup::WordBookShelf &books = win.app().lookupController()->wordBooks();
    const QString gre = books.filePath(QStringLiteral("GRE"));
    const QString cet = books.filePath(QStringLiteral("CET"));
    // Handed over once the window's start-up work is done.
    QTRY_COMPARE(books.indexes().get(gre).builds(), 1);
    QTRY_COMPARE(books.indexes().get(cet).builds(), 1);

    auto *input = test::child<QLineEdit>(*win, "Input");
    lookUp(input, QStringLiteral("abate"));
    // Neither the lookup nor typing a prefix afterwards rebuilds an index; counts stay at 1.
    input->setText(QStringLiteral("ab"));
    EXPECT_EQ(books.indexes().get(gre).builds(), 1);
    EXPECT_EQ(books.indexes().get(cet).builds(), 1);
    const QByteArray page = dir.read("Search/~$tmpSearchResult.htm");
    EXPECT_TRUE(page.contains("gre-def"));
    EXPECT_TRUE(page.contains("cet-def"));
}

// A working folder where no file can be written: the lookup showed an empty
// page, since the page had to be written before it was shown.
TEST_F(LookupFixture, APageThatCannotBeWrittenIsShownFromMemoryAndSaidOnce)
{
    // A file where the result pages' folder should be: nothing can be
    // written below it, whoever runs the test.
    dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\n[DicName]\r\nGRE.KM=GRE\r\n[Dic]\r\nDicPath=Data\r\n"
                           "[Search]\r\nPath=Blocked\r\n");
    // A plain file where the result folder should be, so no page can be written below it.
    dir.write("Blocked", "a file");
    AppContext ctx(dir.path());
    auto win = fakes.start(ctx);
    auto *input = test::child<QLineEdit>(*win, "Input");
    lookUp(input, "abate");
    lookUp(input, "abate");

    EXPECT_TRUE(asker->errors.isEmpty()) << asker->errors.join("\n").toStdString();
    ASSERT_FALSE(fakes.browsers.made.isEmpty());
    const test::FakeWebBrowser *local = fakes.browsers.made[0];
    // Each of the two lookups hands its page to the browser in memory.
    ASSERT_EQ(local->documents.size(), 2);
    EXPECT_TRUE(local->documents.last().contains("gre-def"));
    // Shown as from its usual place, so that its pictures are found.
    EXPECT_EQ(local->url(), QUrl::fromLocalFile(dir.file("Blocked/~$tmpSearchResult.htm")));
    EXPECT_EQ(shownPage(*win), SearchPanel::LocalPage);
    // The failure to write is told once for the two lookups, with the blocked folder's path.
    ASSERT_EQ(asker->informations.size(), 1);
    EXPECT_TRUE(asker->informations.first().contains(dir.file("Blocked")))
        << asker->informations.first().toStdString();
}

TEST_F(LookupFixture, BackAndForwardGoOverTheWordsLookedUpWithoutRecordingThemAgain)
{
    AppContext ctx(dir.path());
    auto win = fakes.start(ctx);
    auto *input = test::child<QLineEdit>(*win, "Input");
    auto *page = test::child<LookupPage>(*win, "TabSheet3");
    QAbstractButton *back = page->backButton();
    QAbstractButton *forward = page->forwardButton();
    // Back starts disabled, with nothing looked up yet.
    EXPECT_FALSE(back->isEnabled());

    for (const char *word : {"abate", "abet", "zebra"})
        lookUp(input, word);
    const QByteArray recorded = dir.read("Data/my.km");
    EXPECT_TRUE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());

    back->click();
    back->click();
    // Two steps back from zebra reach abate, the oldest word, so back is disabled and forward
    // enabled.
    EXPECT_EQ(input->text(), "abate");
    EXPECT_FALSE(back->isEnabled());
    EXPECT_TRUE(forward->isEnabled());
    // Going back shows the word's page again.
    EXPECT_TRUE(dir.read("Search/~$tmpSearchResult.htm").contains("def"));
    forward->click();
    EXPECT_EQ(input->text(), "abet");
    // Moving through the history records nothing in the notebook.
    EXPECT_EQ(dir.read("Data/my.km"), recorded);

    // A new lookup drops the words ahead.
    lookUp(input, "abate");
    EXPECT_FALSE(forward->isEnabled());
    back->click();
    EXPECT_EQ(input->text(), "abet");
    EXPECT_TRUE(asker->errors.isEmpty()) << asker->errors.join("\n").toStdString();
}
