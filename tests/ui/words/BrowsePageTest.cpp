/*
 * Tests the word-book grid page. Each case builds a WordTable in memory or reads one from a
 * temporary book file, and wraps it in a BrowsePage with a FakeAsker that collects the error
 * messages. The cases then check the grid's model, its header or the saved file. Headings come
 * from Lang/CHS.ini when that file exists and fall back to built-in ones when it does not. Columns
 * must fill the viewport and follow resizes, and oversized cells must lay out within a one-second
 * deadline while edits keep the full text. Pasted tabs or line breaks must never change the
 * tab-separated layout on disk.
 */
#include "core/base/AppContext.h"
#include "core/words/WordBook.h"
#include "core/words/WordTable.h"
#include "support/Deadline.h"
#include "support/TempDir.h"
#include "ui/support/FakeAsker.h"
#include "ui/words/BrowsePage.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

// Rows and columns start at 1. Row 1 fills all four columns (word, phonetic, meaning, level), and
// its meaning is repeated four times so it is the longest text. Row 2 has only a word, so its
// meaning cell stays empty.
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
    // The first pass writes a language file that overrides all four labels under [MainWin]. The
    // second pass leaves the folder empty, so the built-in headings must appear.
    for (const bool ownFile : {true, false}) {
        test::TempDir dir;
        if (ownFile)
            dir.write("Lang/CHS.ini", "[MainWin]\r\nLabelWord=Word\r\nLabelYinBiao=Phonetic\r\nLabelShiyi=Meaning\r\n"
                                      "LabelLevelB=Level\r\n");
        AppContext ctx(dir.path());
        WordTable table = smallBook();
        auto asker = std::make_shared<test::FakeAsker>();
        BrowsePage page(ctx, *asker, table);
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
    auto asker = std::make_shared<test::FakeAsker>();
    BrowsePage page(ctx, *asker, table);
    page.resize(900, 400);
    page.show();
    // Fitting runs after show so the viewport has its real width. The header's total length must
    // then equal that width exactly, with the long meaning column wider than the word column.
    page.autoFitColumns();
    QTableView *grid = page.grid();
    QHeaderView *header = grid->horizontalHeader();
    EXPECT_EQ(header->length(), grid->viewport()->width());
    EXPECT_GT(header->sectionSize(2), header->sectionSize(0));

    page.resize(1200, 400);
    // processEvents lets the new size reach the view before the width is checked again.
    QCoreApplication::processEvents();
    EXPECT_EQ(header->length(), grid->viewport()->width());

    const QAbstractItemModel *model = grid->model();
    EXPECT_EQ(model->data(model->index(0, 2), Qt::ToolTipRole).toString(), table.text(1, 3));
    // Row 2's meaning is empty, so it gives no tip value at all rather than an empty string.
    EXPECT_FALSE(model->data(model->index(1, 2), Qt::ToolTipRole).isValid());
}

// One word of megabytes froze the start for half a minute: the grid measured
// and laid out the whole text to size its column.
TEST(BrowsePage, AHugeCellIsShownCutAndSizedAtOnce)
{
    test::TempDir dir;
    AppContext ctx(dir.path());
    WordTable table = smallBook();
    // Two million characters go into row 1's word cell and row 2's meaning cell.
    const QString huge = QStringLiteral(u"词").repeated(2'000'000);
    table.setText(1, 1, huge);
    table.setText(2, 3, huge);
    auto asker = std::make_shared<test::FakeAsker>();
    BrowsePage page(ctx, *asker, table);
    page.resize(900, 400);
    // Showing, fitting and painting a frame must finish within one second, and the word column
    // must stay at 400 pixels or less.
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
    // The displayed text is a prefix of the full text followed by one ellipsis (U+2026).
    // chopped(1) drops that ellipsis before the prefix is compared.
    EXPECT_TRUE(huge.startsWith(shown.chopped(1)) && shown.endsWith(QChar(0x2026)));
    // The tip for the huge meaning cell must stay under 10,000 characters.
    EXPECT_LT(model->data(model->index(1, 2), Qt::ToolTipRole).toString().size(), 10'000);
}

TEST(BrowsePage, PastedTabsAndLineBreaksNeverReachTheBookFile)
{
    struct Case {
        const char *name;
        QString pasted;
        bool intoEditor; // pasted into the open cell editor, or at the grid itself
    };
    // Every case except the ordinary text carries a tab or a line break. The same block of cells
    // is pasted once into the editor and once onto the grid itself.
    const Case cases[] = {
        {"tab", "foo\tbar", true},
        {"CR", "foo\rbar", true},
        {"LF", "foo\nbar", true},
        {"CR LF", "foo\r\nbar", true},
        {"trailing line break", "foo\r\n", true},
        {"block of cells", "foo\t/f/\tdef\t2\r\nbar\t/b/\tdef\t3\r\n", true},
        {"block at the grid", "foo\t/f/\tdef\t2\r\nbar\t/b/\tdef\t3\r\n", false},
        {"ordinary text", "n. 热情, 热心", true},
    };
    // The book has two lines of four tab-separated fields. Zeal's level is empty, so its line ends
    // with a tab just before CR LF.
    const QByteArray book = "abate\t/a/\told\t1\r\nzeal\t/z/\tkeen\t\r\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
        dir.write("Data/b.KM", book);
        AppContext ctx(dir.path());
        WordTable table;
        qint16 type = WordTable::kTabText;
        table.readBook(dir.file("Data/b.KM"), type);
        table.setFilePath(dir.file("Data/b.KM"));
        BrowsePage page(ctx, *asker, table);
        page.show();
        QTableView *grid = page.grid();
        // Model index (0, 2) is abate's meaning, which is WordTable cell (1, 3) checked below.
        const QModelIndex cell = grid->model()->index(0, 2);
        grid->setCurrentIndex(cell);
        QApplication::clipboard()->setText(c.pasted);
        if (c.intoEditor) {
            grid->edit(cell);
            // The open editor is a QLineEdit inside the viewport. selectAll makes the paste
            // replace the old meaning instead of inserting into it.
            auto *editor = grid->viewport()->findChild<QLineEdit *>();
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            QTest::keySequence(editor, QKeySequence::Paste);
            QTest::keyClick(editor, Qt::Key_Return);
        } else {
            // Here the paste goes to the view. If that opens an editor, Return commits it.
            QTest::keySequence(grid, QKeySequence::Paste);
            if (auto *editor = grid->viewport()->findChild<QLineEdit *>())
                QTest::keyClick(editor, Qt::Key_Return);
        }
        // The view commits an edit after the key, and the refusal is told after the commit.
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
        // Written only if some part of the paste was taken.
        wordbook::saveDic(ctx, table);

        const QByteArray saved = dir.read("Data/b.KM");
        // Splitting on LF leaves an empty piece after the last CR LF, so only the first two pieces
        // are lines.
        const QList<QByteArray> lines = saved.split('\n');
        // Whatever the paste did, the file must still hold exactly two lines with three tabs each.
        EXPECT_EQ(saved.count('\n'), 2) << saved.toStdString();
        for (const QByteArray &line : lines.mid(0, 2))
            EXPECT_EQ(line.count('\t'), 3) << saved.toStdString();
        // storableCell decides the expected outcome. Storable text must land in the cell with no
        // error, and anything else must leave the file byte for byte as it was.
        if (wordbook::storableCell(c.pasted)) {
            EXPECT_EQ(table.text(1, 3), c.pasted);
            EXPECT_TRUE(asker->errors.isEmpty());
        } else {
            // The cell keeps its text; an editor paste is refused with the
            // entry editor's message.
            EXPECT_EQ(saved, book);
            if (c.intoEditor) {
                // Exactly one error is expected, and it must name the pasted text.
                EXPECT_EQ(asker->errors.size(), 1);
                const QString told = asker->errors.value(0);
                EXPECT_TRUE(told.startsWith(QString::fromUtf8("单词本的内容中不能有制表符或换行"))) << told.toStdString();
                EXPECT_TRUE(told.contains("foo")) << told.toStdString();
            }
        }
    }
}
