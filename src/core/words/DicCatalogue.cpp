/*
 * Reads, reorders and stores the two dictionary lists of Setup.ini: the names come from the
 * [FileName] keys and the marks from the installed or the searched section. The page edits
 * CatalogueItem lists with the move functions and brings them up to date with withNewDics, and
 * applyDics writes both sections back in one call. Apart from that, bookInformation scans a loaded
 * WordTable for its levels and its first blank row.
 */
#include "core/words/DicCatalogue.h"

#include "core/base/AppContext.h"
#include "core/words/WordTable.h"

#include <algorithm>

namespace tarvel::catalogue {
namespace {

void appendSection(QStringList &lines, const QString &section, const QList<CatalogueItem> &items)
{
    // Each section is written as a header line "[name]" followed by one "name=1" or "name=0" line
    // per item, in list order.
    lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
    for (const CatalogueItem &item : items)
        lines.append(item.name + QLatin1Char('=') + (item.checked ? QLatin1Char('1') : QLatin1Char('0')));
}

bool inRange(const QList<CatalogueItem> &items, int k)
{
    return k >= 0 && k < items.size();
}

} // namespace

QStringList dicNames(const AppContext &ctx)
{
    return keys::kBookFiles.keys(ctx.setupIni());
}

QList<CatalogueItem> readList(const AppContext &ctx, const IniEntries<bool> &marks)
{
    QList<CatalogueItem> items;
    for (const QString &name : dicNames(ctx))
        items.append({name, marks.read(ctx.setupIni(), name)});
    return items;
}

void applyDics(AppContext &ctx, const QList<CatalogueItem> &installed, const QList<CatalogueItem> &searched)
{
    QStringList lines;
    const QString installedSection = keys::kInstalledDics.sectionName();
    const QString searchedSection = keys::kSearchedDics.sectionName();
    appendSection(lines, installedSection, installed);
    // Two empty lines separate the sections and one ends the last, so both sections go in as one
    // block of lines.
    lines.append(QString());
    lines.append(QString());
    appendSection(lines, searchedSection, searched);
    lines.append(QString());
    ctx.setupIni().replaceSectionsAtEnd({installedSection, searchedSection}, lines);
}

QStringList checkedNames(const QList<CatalogueItem> &items)
{
    QStringList names;
    for (const CatalogueItem &item : items) {
        if (item.checked)
            names.append(item.name);
    }
    return names;
}

// First keeps the shown items whose names the stored list still holds, in shown order and with
// their shown marks, dropping repeats. Then it appends the stored names not yet taken. Shown
// [B,A,X] with stored [A,B,C] gives [B,A,C].
QList<CatalogueItem> withNewDics(const QList<CatalogueItem> &shown, const QList<CatalogueItem> &stored)
{
    const auto holds = [](const QList<CatalogueItem> &list, const QString &name) {
        return std::any_of(list.begin(), list.end(), [&](const CatalogueItem &c) { return c.name == name; });
    };
    QList<CatalogueItem> items;
    for (const CatalogueItem &c : shown) {
        if (holds(stored, c.name) && !holds(items, c.name))
            items.append(c);
    }
    for (const CatalogueItem &c : stored) {
        if (!holds(items, c.name))
            items.append(c);
    }
    return items;
}

int moveTop(QList<CatalogueItem> &items, int k)
{
    if (!inRange(items, k))
        return k;
    // QList::move shifts the items before k down by one: [A,B,C] with k=2 becomes [C,A,B].
    items.move(k, 0);
    return 0;
}

int moveUp(QList<CatalogueItem> &items, int k)
{
    if (!inRange(items, k))
        return k;
    if (k == 0)
        return 0;
    items.swapItemsAt(k - 1, k);
    return k - 1;
}

int moveDown(QList<CatalogueItem> &items, int k)
{
    if (!inRange(items, k))
        return k;
    if (k == items.size() - 1)
        return k;
    items.swapItemsAt(k, k + 1);
    return k + 1;
}

int moveBottom(QList<CatalogueItem> &items, int k)
{
    if (!inRange(items, k))
        return k;
    const int last = static_cast<int>(items.size()) - 1;
    items.move(k, last);
    return last;
}

BookInformation bookInformation(const WordTable &table)
{
    BookInformation info;
    const auto less = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    const auto add = [&](const QString &level) {
        // Binary search keeps the levels sorted case-insensitively, and a level equal to one
        // already there in other letter case is not inserted again.
        const auto at = std::lower_bound(info.levels.begin(), info.levels.end(), level, less);
        if (at == info.levels.end() || at->compare(level, Qt::CaseInsensitive) != 0)
            info.levels.insert(at, level);
    };
    // The level codes answer for most rows: a one-digit level is added once,
    // and only other levels are read as text.
    const std::vector<qint8> &codes = table.levelCodes();
    // One bit per digit 0 to 9, so each one-digit level costs a single add.
    unsigned digitsSeen = 0;
    // Rows count from 1 while levelCodes is indexed from 0, hence the row - 1 below. The scan
    // stops at the first blank word.
    for (int row = 1; row <= table.maxRow(); ++row) {
        if (table.wordBlank(row)) {
            info.blankRow = row;
            break;
        }
        const qint8 code = codes[static_cast<size_t>(row - 1)];
        if (code == WordTable::kLevelBlank)
            continue;
        if (code >= 0 && code <= 9) {
            if (!(digitsSeen & (1u << code))) {
                digitsSeen |= 1u << code;
                add(QString(QChar(u'0' + code)));
            }
            continue;
        }
        add(table.text(row, 4));
    }
    return info;
}

} // namespace tarvel::catalogue
