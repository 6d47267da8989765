/*
 * Tests the dictionary catalogue kept in Setup.ini. [FileName] fixes the names and their order,
 * while [InstalledDic] and [SearchedDic] hold the checked marks. applyDics writes both mark
 * sections back. The move helpers reorder a list and return the new selection. withNewDics merges
 * a shown list with the stored one. bookInformation scans a word table for its levels and its
 * first blank word.
 */
#include "core/base/AppContext.h"
#include "core/words/DicCatalogue.h"
#include "core/words/WordTable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace tarvel;

TEST(DicCatalogue, ListsFollowFileNameOrderAndMissingMarksAreChecked)
{
    test::TempDir dir;
    // A mark of "0" unchecks a name. A mark of "x", or no entry at all, counts as checked, as CET4
    // in searched and Big in installed show. Both lists keep the [FileName] order, not the order
    // of the mark sections.
    dir.write("Setup.ini", "[FileName]\r\nGRE=GRE.KM\r\nCET4=CET4.KM\r\nBig=BIG.KM\r\n"
                           "[InstalledDic]\r\nCET4=0\r\nGRE=x\r\n[SearchedDic]\r\nBig=0\r\n");
    AppContext ctx(dir.path());
    EXPECT_EQ(catalogue::installedDics(ctx),
              (QList<CatalogueItem>{{"GRE", true}, {"CET4", false}, {"Big", true}}));
    EXPECT_EQ(catalogue::searchedDics(ctx),
              (QList<CatalogueItem>{{"GRE", true}, {"CET4", true}, {"Big", false}}));
}

TEST(DicCatalogue, ApplyRewritesBothSectionsAtTheEndOnceAndIsReadBack)
{
    test::TempDir dir;
    // The lower-case [searcheddic] section is still read as the searched marks.
    dir.write("Setup.ini", "[FileName]\r\nA=a.km\r\nB=b.km\r\n[searcheddic]\r\nA=1\r\n[Dic]\r\nDicPath=Data\r\n");
    AppContext ctx(dir.path());
    EXPECT_EQ(catalogue::searchedDics(ctx)[1].checked, true); // read before: cached by the INI reader
    const QList<CatalogueItem> installed = {{"B", true}, {"A", false}};
    const QList<CatalogueItem> searched = {{"A", true}, {"B", false}};
    catalogue::applyDics(ctx, installed, searched);
    const QByteArray once = dir.read("Setup.ini");
    // Both mark sections are removed where they stood and appended at the end, each in the order
    // of the list passed in, with 1 or 0 marks. The lower-case section disappears.
    EXPECT_EQ(once, "[FileName]\r\nA=a.km\r\nB=b.km\r\n[Dic]\r\nDicPath=Data\r\n"
                    "\r\n[InstalledDic]\r\nB=1\r\nA=0\r\n\r\n\r\n[SearchedDic]\r\nA=1\r\nB=0\r\n\r\n");
    // Applying the same lists twice leaves the file byte for byte the same.
    catalogue::applyDics(ctx, installed, searched);
    EXPECT_EQ(dir.read("Setup.ini"), once);
    // The order is not stored: the lists come back in [FileName] order with the new marks.
    EXPECT_EQ(catalogue::searchedDics(ctx), (QList<CatalogueItem>{{"A", true}, {"B", false}}));
    EXPECT_EQ(catalogue::installedDics(ctx), (QList<CatalogueItem>{{"A", false}, {"B", true}}));
    // checkedNames keeps only the checked names, in list order.
    EXPECT_EQ(catalogue::checkedNames(installed), QStringList{"B"});
}

TEST(DicCatalogue, MovesCarryTheMarks)
{
    const QList<CatalogueItem> start = {{"a", true}, {"b", false}, {"c", true}, {"d", false}};
    struct Case {
        const char *name;
        // Each move helper edits the list in place and returns the index now selected.
        int (*move)(QList<CatalogueItem> &, int);
        int k;
        int selection;
        const char *order;
    };
    const Case cases[] = {
        {"top", catalogue::moveTop, 2, 0, "cabd"},
        {"top of first", catalogue::moveTop, 0, 0, "abcd"},
        {"up", catalogue::moveUp, 1, 0, "bacd"},
        {"up on first", catalogue::moveUp, 0, 0, "abcd"},
        {"down", catalogue::moveDown, 1, 2, "acbd"},
        {"down on last", catalogue::moveDown, 3, 3, "abcd"},
        {"bottom", catalogue::moveBottom, 0, 3, "bcda"},
        {"bottom of last", catalogue::moveBottom, 3, 3, "abcd"},
        {"no selection", catalogue::moveTop, -1, -1, "abcd"},
    };
    // Each case starts from a fresh copy. The loop checks that a and c are still the only checked
    // items, so the marks move with their names.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<CatalogueItem> items = start;
        EXPECT_EQ(c.move(items, c.k), c.selection);
        QString order;
        for (const CatalogueItem &item : items) {
            order += item.name;
            EXPECT_EQ(item.checked, item.name == "a" || item.name == "c") << item.name.toStdString();
        }
        EXPECT_EQ(order, QString::fromLatin1(c.order));
    }
}

TEST(DicCatalogue, NewDictionariesJoinTheListAsShown)
{
    // Shown: the user moved c to the top and unticked a, not applied.
    const QList<CatalogueItem> shown = {{"c", true}, {"a", false}, {"b", true}};
    struct Case {
        const char *name;
        QList<CatalogueItem> shown;
        QList<CatalogueItem> stored; // the list as Setup.ini now gives it
        QList<CatalogueItem> expected;
    };
    // The shown order and marks win for names still stored, and names no longer stored are
    // dropped. New stored names are appended with their stored marks. An empty shown list gives
    // the stored list.
    const Case cases[] = {
        {"nothing new", shown, {{"a", true}, {"b", true}, {"c", true}}, shown},
        {"new books with their stored marks", shown,
         {{"a", true}, {"b", true}, {"c", false}, {"n1", true}, {"n2", false}},
         {{"c", true}, {"a", false}, {"b", true}, {"n1", true}, {"n2", false}}},
        {"a name gone from the catalogue", shown, {{"a", true}, {"c", true}, {"n", true}},
         {{"c", true}, {"a", false}, {"n", true}}},
        {"nothing shown yet", {}, {{"a", true}, {"b", false}}, {{"a", true}, {"b", false}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(catalogue::withNewDics(c.shown, c.stored), c.expected);
    }
}

TEST(DicCatalogue, BookInformationSortsLevelsOnceAndStopsAtABlankWord)
{
    WordTable table;
    // Row 7 has a word of a single space, so the scan stops there. Levels 9 and 8 are never read.
    // " " yields no level, and "X" does not appear alongside "x".
    const char *rows[][2] = {{"a", "2"}, {"b", "10"}, {"c", "2"}, {"d", " "}, {"e", "x"}, {"E", "X"}, {" ", "9"}, {"f", "8"}};
    int row = 1;
    for (const auto &r : rows) {
        table.setText(row, 1, r[0]);
        table.setText(row, 4, r[1]);
        ++row;
    }
    const catalogue::BookInformation info = catalogue::bookInformation(table);
    // "10" comes before "2" because the levels are sorted as text. Row 3's repeated "2" appears
    // once.
    EXPECT_EQ(info.levels, (QStringList{"10", "2", "x"}));
    EXPECT_EQ(info.blankRow, 7);
    table.setText(7, 1, "g");
    // Once row 7 has a word, no blank word is found and blankRow is 0.
    EXPECT_EQ(catalogue::bookInformation(table).blankRow, 0);
}
