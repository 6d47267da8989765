#include "core/lookup/WordListFill.h"

#include "core/words/WordTable.h"

namespace tarvel::wordlist {

// Walks the table's rows from 1 to maxRow and looks up the column 1 word across the dictionaries
// in first-hit mode. A found entry's phonetic goes into column 2 and its definition into column 3.
int autoFill(WordTable &table, const lookup::DictionarySet &dictionaries, const FillProgress &progress)
{
    int found = 0;
    const int rows = table.maxRow();
    for (int row = 1; row <= rows; ++row) {
        // The row callback is asked for blank rows too, before they are skipped.
        if (progress.row && !progress.row(row))
            break;
        const QString word = table.text(row, 1);
        if (word.trimmed().isEmpty())
            continue;
        const std::optional<lookup::DicEntry> entry =
            dictionaries.lookUp(word, lookup::SearchMode::FirstHit).entry();
        if (!entry)
            continue;
        ++found;
        if (progress.stage)
            progress.stage(2);
        table.setText(row, 2, entry->yinBiao);
        if (progress.stage)
            progress.stage(3);
        table.setText(row, 3, entry->shiYi);
    }
    return found;
}

} // namespace tarvel::wordlist
