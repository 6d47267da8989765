#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tarvel {

class AppContext;

// What the user dictionary is taken out as: a word book of the catalogue, and
// a text file for Anki.
namespace userdic {

struct Entry {
    QString word;
    QString yinbiao;
    QString shiyi;
    int count = 0;

    bool operator==(const Entry &) const = default;
};

// The entries of a user dictionary's lines, most-counted first (ties in file
// order). A word counts once, with its first line, the one recording
// updates; lines without a tab or with an empty word are left out; a count
// that is empty or no whole number reads as 0.
QList<Entry> entriesOf(const QStringList &lines);
// The same from the current plan's user dictionary file. Throws TarvelError
// when the plan names no file or it cannot be read.
QList<Entry> readEntries(const AppContext &ctx);

// Whether an entry makes a card: one without a definition would have an
// empty back.
bool isAnkiCard(const Entry &entry);
// A tab-separated text file Anki imports as it is into its Basic note type:
// UTF-8, the file headers for the separator, HTML, the note type, the
// columns and the tags column, then one note a line for every entry that
// makes a card: Front the word, Back the phonetic (put in slashes unless it
// has slashes or brackets of its own) and the
// definition on the next line, and the tags "tarvel count::N". The texts are
// HTML-escaped (the fields are read as HTML); a tab or line break inside a
// text becomes a blank, so every row keeps three columns; a field with a
// double quote, or one that starts with "#", is quoted.
QByteArray ankiText(const QList<Entry> &entries);
// Writes ankiText to path atomically and returns how many cards it holds.
// Throws TarvelError.
int writeAnkiFile(const QList<Entry> &entries, const QString &path);

struct WordBookExport {
    QString displayName;
    QString fileName;
    int words = 0;
};

// Makes a new word book of the entries in the dictionary folder and adds it
// to the catalogue, installed and not searched (its texts come from the
// searched dictionaries already). The file name ("MyWords-YYYYMMDD.KM") and
// the display name (namePattern with %1 the date) are new: a number is added
// when either is taken, so no file or entry is ever replaced. The book is
// written atomically in code page 936, with level 0 on
// every word; Setup.ini is written once. Throws TarvelError, leaving no book
// behind when the catalogue could not be written.
WordBookExport exportWordBook(AppContext &ctx, const QList<Entry> &entries, const QString &namePattern,
                              const QDate &date);

} // namespace userdic
} // namespace tarvel
