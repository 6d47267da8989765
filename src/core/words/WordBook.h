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

// Loads the plan's book into the table and names its sheet from the
// catalogue. Throws TarvelError; on failure the table keeps its content.
void loadDefaultDic(AppContext &ctx, WordTable &table);
// Writes the table to the file named by its current sheet; throws TarvelError.
void saveDic(AppContext &ctx, WordTable &table);

} // namespace wordbook
} // namespace tarvel
