#pragma once

#include "core/lookup/DictionarySet.h"

#include <functional>

namespace tarvel {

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
// dictionary of the set that answers the word (exact match). Returns the
// number of words found.
int autoFill(WordTable &table, const lookup::DictionarySet &dictionaries, const FillProgress &progress = {});

} // namespace wordlist
} // namespace tarvel
