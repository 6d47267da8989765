#pragma once

#include <QString>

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
// Writes the table back to the file it was loaded from (or created as);
// a table that belongs to no file is never written. Returns whether it
// wrote. Throws TarvelError.
bool saveDic(AppContext &ctx, WordTable &table);

} // namespace wordbook
} // namespace tarvel
