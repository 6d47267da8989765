#pragma once

#include <QString>

#include <functional>

namespace tarvel {

class AppContext;
class WordTable;

// The current word book: which file the plan names, where it lives, and its
// load and save.
namespace wordbook {

// [FileName] value of a display name; empty when missing.
QString getFileName(const AppContext &ctx, const QString &displayName);
// Writes the display name's file name as the plan's [Plan] DefaultBook.
void setDefaultDic(AppContext &ctx, const QString &displayName);
// Local path of a book file: AppPath\DicPath\fileName.
QString bookPath(const AppContext &ctx, const QString &fileName);

// Whether text can be a cell of a book file: tabs and line breaks would
// split the row's line into other cells or rows.
bool storableCell(const QString &text);

// Loads the plan's book into the table, names its sheet from the catalogue
// and remembers the file it came from. Throws TarvelError; on failure the
// table keeps its content and its file.
void loadDefaultDic(AppContext &ctx, WordTable &table);
// Asked when the book's file was changed by someone else (another program,
// another run) since the table read or wrote it: true writes the table over
// it, false keeps the file as it is now and loads it into the table, the
// table's edits dropped.
using OverwriteQuestion = std::function<bool(const QString &path)>;
// The question saveDic asks when its caller passes none (the program sets
// one that shows a dialog); returns the one set before. Without any, a
// changed file is never written over: saveDic throws.
OverwriteQuestion setOverwriteQuestion(OverwriteQuestion question);

// Writes the table back to the file it was loaded from (or created as) when
// it was changed; a table that belongs to no file, or was not changed, is
// never written (the file keeps its bytes, LF line ends included). When the
// file on disk is no longer the one the table read or wrote, ask decides
// (see OverwriteQuestion). Returns whether it wrote. Throws TarvelError.
bool saveDic(AppContext &ctx, WordTable &table, const OverwriteQuestion &ask = {});

} // namespace wordbook
} // namespace tarvel
