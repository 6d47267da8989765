// Word books: a book file of any bytes loads; saving it unchanged gives a
// file that loads to the same rows; cells set and cleared read back after a
// save, and every other row stays as it was. The book is also loaded and
// saved the way the program does, through the plan and the catalogue.
//
// Input: the book's bytes, then a few bytes choosing the cells to edit.

#include "FuzzSupport.h"

#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "core/words/DicCatalogue.h"
#include "core/words/WordBook.h"
#include "core/words/WordTable.h"

namespace {

QStringList rowsOf(const tarvel::WordTable &t)
{
    QStringList rows;
    for (int r = 1; r <= t.maxRow(); ++r)
        rows.append(t.rowLine(r));
    return rows;
}

const QString &appDir()
{
    static const QString dir = [] {
        using tarvel::fuzz::scratchFile;
        using tarvel::fuzz::writeRaw;
        writeRaw(scratchFile(QStringLiteral("app/Setup.ini")),
                 "[Dic]\r\ndefaultPlan=\\StudyPlan\\Plan.ini\r\nDicPath=Data\r\n"
                 "[FileName]\r\nBook=BOOK.KM\r\n[DicName]\r\nBOOK.KM=Book\r\n");
        writeRaw(scratchFile(QStringLiteral("app/StudyPlan/Plan.ini")),
                 "[Plan]\r\nDefaultBook=BOOK.KM\r\n[DateType]\r\nType=4\r\n");
        return scratchFile(QStringLiteral("app"));
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tarvel;
    using namespace tarvel::fuzz;
    const auto parts = splitInput(data, size, 2);
    const QString path = appDir() + QStringLiteral("/Data/BOOK.KM");
    const QString copy = scratchFile(QStringLiteral("copy.KM"));
    writeRaw(path, parts[0]);

    AppContext ctx(appDir());
    WordTable table;
    wordbook::loadDefaultDic(ctx, table);
    FUZZ_CHECK(table.sheetName(1) == QStringLiteral("Book"));
    const QStringList rows = rowsOf(table);
    (void)catalogue::bookInformation(table);
    for (int r = 1; r <= std::min(table.maxRow(), 50); ++r) {
        for (int c = 1; c <= 5; ++c)
            (void)table.text(r, c);
    }

    // Saved unchanged, the book loads to the same rows.
    table.writeBook(copy, WordTable::kTabText);
    {
        WordTable again;
        qint16 type = 0;
        again.readBook(copy, type);
        FUZZ_CHECK(rowsOf(again) == rows);
    }
#ifdef TARVEL_FUZZ_BYTE_EXACT
    FUZZ_CHECK(readRaw(copy) == parts[0] || parts[0].contains('\n'));
#endif

    // Edits: a cell set in a chosen row and column, a block cleared.
    const QByteArray &choice = parts[1];
    auto pick = [&](int i) { return i < choice.size() ? static_cast<unsigned char>(choice[i]) : 0u; };
    const int row = 1 + static_cast<int>(pick(0)) % (table.maxRow() + 2);
    const int col = 1 + static_cast<int>(pick(1)) % 6;
    const QString value = plainText(choice.mid(4), u"\t", 24);
    table.setText(row, col, value);
    FUZZ_CHECK(table.text(row, col) == value);
    const int clearRow = 1 + static_cast<int>(pick(2)) % (table.maxRow() + 1);
    const int clearCol = 1 + static_cast<int>(pick(3)) % 5;
    table.clearCells(clearRow, clearCol, clearRow, clearCol);
    FUZZ_CHECK(table.text(clearRow, clearCol).isEmpty());
    const QStringList edited = rowsOf(table);
    for (int r = 1; r <= table.maxRow(); ++r) {
        if (r != row && r != clearRow && r <= rows.size())
            FUZZ_CHECK(edited[r - 1] == rows[r - 1]);
    }

    // Saved the program's way and loaded again: the edited rows come back.
    wordbook::saveDic(ctx, table);
    FUZZ_CHECK(!table.modified());
    WordTable loaded;
    wordbook::loadDefaultDic(ctx, loaded);
    // An empty last row written without a line end leaves no trace in the
    // file; it is the only row that may not come back.
    QStringList expected = edited;
    if (!table.rowLine(table.maxRow()).isEmpty() || rowsOf(loaded).size() == expected.size())
        FUZZ_CHECK(rowsOf(loaded) == expected);
    else {
        expected.removeLast();
        FUZZ_CHECK(rowsOf(loaded) == expected);
    }
    return 0;
}
