#include "core/lookup/WordListFill.h"

#include "core/lookup/DicSearch.h"
#include "core/words/WordTable.h"

namespace tarvel::wordlist {

int autoFill(WordTable &table, DicSearch &search, const QList<CatalogueItem> &searched, const FillProgress &progress)
{
    int found = 0;
    const int rows = table.maxRow();
    for (int row = 1; row <= rows; ++row) {
        if (progress.row && !progress.row(row))
            break;
        const QString word = table.text(row, 1);
        if (word.trimmed().isEmpty())
            continue;
        search.searchAllDics = false;
        if (!search.findInSearchedDics(searched, word))
            continue;
        ++found;
        if (progress.stage)
            progress.stage(2);
        table.setText(row, 2, search.found.yinBiao);
        if (progress.stage)
            progress.stage(3);
        table.setText(row, 3, search.found.shiYi);
    }
    return found;
}

} // namespace tarvel::wordlist
