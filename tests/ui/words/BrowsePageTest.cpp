#include "core/app/AppContext.h"
#include "core/words/WordTable.h"
#include "support/Deadline.h"
#include "support/TempDir.h"
#include "ui/words/BrowsePage.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

WordTable smallBook()
{
    WordTable t;
    t.setText(1, 1, "abate");
    t.setText(1, 2, "/ə'beɪt/");
    t.setText(1, 3, QString("v. 减轻，减少；（风势、痛苦等）减弱，缓和；废除，取消").repeated(4));
    t.setText(1, 4, "1");
    t.setText(2, 1, "zeal");
    return t;
}

} // namespace

TEST(BrowsePage, HeadingsComeFromTheLanguageFile)
{
    for (const bool ownFile : {true, false}) {
        test::TempDir dir;
        if (ownFile)
            dir.write("Lang/CHS.ini", "[MainWin]\r\nLabelWord=Word\r\nLabelYinBiao=Phonetic\r\nLabelShiyi=Meaning\r\n"
                                      "LabelLevelB=Level\r\n");
        AppContext ctx(dir.path());
        WordTable table = smallBook();
        BrowsePage page(ctx, table);
        QStringList headings;
        for (int c = 0; c < 4; ++c)
            headings << page.grid()->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(headings, ownFile ? QStringList({"Word", "Phonetic", "Meaning", "Level"})
                                    : QStringList({"单词", "音标", "释义", "级别"}));
    }
}

TEST(BrowsePage, ColumnsFillTheWidthAndCellsShowTheirFullTextAsTip)
{
    test::TempDir dir;
    AppContext ctx(dir.path());
    WordTable table = smallBook();
    BrowsePage page(ctx, table);
    page.resize(900, 400);
    page.show();
    page.autoFitColumns();
    QTableView *grid = page.grid();
    QHeaderView *header = grid->horizontalHeader();
    EXPECT_EQ(header->length(), grid->viewport()->width());
    EXPECT_GT(header->sectionSize(2), header->sectionSize(0));

    page.resize(1200, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(header->length(), grid->viewport()->width());

    const QAbstractItemModel *model = grid->model();
    EXPECT_EQ(model->data(model->index(0, 2), Qt::ToolTipRole).toString(), table.text(1, 3));
    EXPECT_FALSE(model->data(model->index(1, 2), Qt::ToolTipRole).isValid());
}

// One word of megabytes froze the start for half a minute: the grid measured
// and laid out the whole text to size its column.
TEST(BrowsePage, AHugeCellIsShownCutAndSizedAtOnce)
{
    test::TempDir dir;
    AppContext ctx(dir.path());
    WordTable table = smallBook();
    const QString huge = QStringLiteral(u"词").repeated(2'000'000);
    table.setText(1, 1, huge);
    table.setText(2, 3, huge);
    BrowsePage page(ctx, table);
    page.resize(900, 400);
    const test::ChildRun run = test::runWithDeadline(
        [&] {
            page.show();
            page.autoFitColumns();
            page.grab();
            return page.grid()->horizontalHeader()->sectionSize(0) <= 400;
        },
        std::chrono::seconds(1));
    EXPECT_EQ(run.end, test::ChildRun::Passed) << run.what();

    // Edits still get the whole text; display and tip a screenful of it.
    const QAbstractItemModel *model = page.grid()->model();
    EXPECT_EQ(model->data(model->index(0, 0), Qt::EditRole).toString(), huge);
    const QString shown = model->data(model->index(0, 0), Qt::DisplayRole).toString();
    EXPECT_TRUE(huge.startsWith(shown.chopped(1)) && shown.endsWith(QChar(0x2026)));
    EXPECT_LT(model->data(model->index(1, 2), Qt::ToolTipRole).toString().size(), 10'000);
}
