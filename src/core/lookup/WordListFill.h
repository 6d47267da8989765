#pragma once

#include "core/words/DicCatalogue.h"

#include <functional>

namespace tarvel {

class DicSearch;
class WordTable;

namespace wordlist {

// What the fill reports while it runs. row: called before each row with the
// row number; returning false stops the fill (the rows done stay filled).
// stage: 2 just before a phonetic transcription is written, 3 just before a
// definition is written.
struct FillProgress {
    std::function<bool(int row)> row;
    std::function<void(int stage)> stage;
};

// Fills columns 2 and 3 of every row whose word is not blank from the first
// ticked dictionary of searched that has the word (exact match). Leaves the
// search in first-hit mode when it looked up a word. Returns the number of
// words found.
int autoFill(WordTable &table, DicSearch &search, const QList<CatalogueItem> &searched,
             const FillProgress &progress = {});

} // namespace wordlist
} // namespace tarvel
