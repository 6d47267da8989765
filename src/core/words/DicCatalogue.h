#pragma once

#include "core/words/WordKeys.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tarvel {

class AppContext;
class WordTable;

// One line of the installed or the searched list: a display name and its mark.
struct CatalogueItem {
    QString name;
    bool checked = true;

    bool operator==(const CatalogueItem &) const = default;
};

// The catalogue of dictionaries kept in Setup.ini: [FileName] names the
// dictionaries (display name = file name), [InstalledDic] and [SearchedDic]
// hold the marks of the two lists.
namespace catalogue {

// Keys of [FileName] in file order: every dictionary, installed or not.
QStringList dicNames(const AppContext &ctx);

// The names of [FileName] with their marks from the given section; a missing
// or non-numeric mark counts as checked, 0 as unchecked.
QList<CatalogueItem> readList(const AppContext &ctx, const IniEntries<bool> &marks);
inline QList<CatalogueItem> installedDics(const AppContext &ctx)
{
    return readList(ctx, keys::kInstalledDics);
}
inline QList<CatalogueItem> searchedDics(const AppContext &ctx)
{
    return readList(ctx, keys::kSearchedDics);
}

// Stores both lists' marks: the two sections are removed wherever they stand
// and written again at the end of Setup.ini, in list order. One atomic
// rewrite of the file; throws TarvelError and leaves the file as it was.
void applyDics(AppContext &ctx, const QList<CatalogueItem> &installed, const QList<CatalogueItem> &searched);

QStringList checkedNames(const QList<CatalogueItem> &items);

// A list as the page shows it, brought up to a catalogue that has grown
// (stored: the list as read from Setup.ini, readList): the shown names keep
// their order and marks, names the catalogue no longer holds leave, and the
// new names follow in catalogue order with their stored marks.
QList<CatalogueItem> withNewDics(const QList<CatalogueItem> &shown, const QList<CatalogueItem> &stored);

// Moves of the selected item k; each gives the new selection (k unchanged and
// nothing moved when k is out of range). Items move with their marks.
int moveTop(QList<CatalogueItem> &items, int k);
int moveUp(QList<CatalogueItem> &items, int k);
int moveDown(QList<CatalogueItem> &items, int k);
int moveBottom(QList<CatalogueItem> &items, int k);

// What the level lists and range controls learn from the loaded book.
struct BookInformation {
    // Distinct non-blank levels in case-insensitive text order.
    QStringList levels;
    // The first row whose word is blank, or 0 when every row up to maxRow has one.
    int blankRow = 0;
};
BookInformation bookInformation(const WordTable &table);

} // namespace catalogue
} // namespace tarvel
