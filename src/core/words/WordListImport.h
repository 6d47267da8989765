#pragma once

#include "core/words/DicCatalogue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace tarvel {

class AppContext;
class WordTable;

// Turning a plain list of words (one a line) into a new word book that is
// registered in the catalogue.
namespace wordlist {

// The lines of a word list file. A UTF-8 byte-order mark means UTF-8; bytes
// that are well-formed UTF-8 and hold more than ASCII are read as UTF-8 too;
// anything else is code page 936. CR LF and LF end lines; a final line end
// gives no extra empty line.
QStringList decodeLines(const QByteArray &bytes);
// Throws TarvelError "Unable to read %s".
QStringList readLines(const QString &path);

// The names a user types for the new book, checked before anything is
// written. Both are taken trimmed. The dictionary name must be a usable
// INI key (no "=", no control characters, not starting with "[" or ";")
// that the catalogue does not hold yet, letter case ignored. The file name
// must be a plain name (no "/", "\", ":", control characters, not only dots,
// usable as an INI key) of no file in the book folder and of no book of the
// catalogue, letter case ignored. Throws TarvelError with the user's text.
void checkDicName(const AppContext &ctx, const QString &dicName);
void checkFileName(const AppContext &ctx, const QString &fileName);

// Steps of the import that write: checks both names, writes the list as
// a book of its own at the book folder's new file, registers it, then puts it
// into the table as a new current sheet (fillNewSheet) that belongs to that
// file. When a check or a write fails nothing of it is written, the table is
// untouched and TarvelError is thrown. Returns the book's path.
QString createBook(AppContext &ctx, WordTable &table, const QString &dicName, const QString &fileName,
                   const QStringList &lines);

// Puts the list into the table as a new sheet in front of the current book,
// which stays behind it untouched: one row per line, the line trimmed in
// column 1, columns 2 and 3 empty, the row count one more than the lines.
// The new sheet becomes current, named dicName and belonging to no file.
void fillNewSheet(WordTable &table, const QString &dicName, const QStringList &lines);

// Writes the catalogue entries of a new book: [DicName] file = name and
// [FileName] name = file, in one rewrite of Setup.ini.
void registerBook(AppContext &ctx, const QString &dicName, const QString &fileName);

} // namespace wordlist
} // namespace tarvel
