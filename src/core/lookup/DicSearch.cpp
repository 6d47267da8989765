#include "core/lookup/DicSearch.h"

#include "core/app/AppContext.h"
#include "core/app/TarvelError.h"
#include "core/lookup/ResultPage.h"
#include "core/words/WordBook.h"

namespace tarvel {

QString DicSearch::dicFilePath(const QString &dicName) const
{
    return wordbook::bookPath(m_ctx, wordbook::getFileName(m_ctx, dicName));
}

bool DicSearch::findInDic(const QString &dicName, const QString &word, QStringList *resultLines)
{
    const std::optional<lookup::DicEntry> entry = m_indexes.get(dicFilePath(dicName)).find(word);
    if (!entry)
        return false;
    found = *entry;
    if (resultLines)
        resultLines->append(resultpage::dictionaryBlock(dicName, found.word, found.yinBiao, found.shiYi));
    return true;
}

bool DicSearch::findInSearchedDics(const QList<CatalogueItem> &searched, const QString &word,
                                   QStringList *resultLines)
{
    bool any = false;
    failedDics.clear();
    for (const CatalogueItem &item : searched) {
        if (!item.checked)
            continue;
        bool hit = false;
        try {
            hit = findInDic(item.name, word, resultLines);
        } catch (const TarvelError &) {
            if (!failedDics.contains(item.name))
                failedDics.append(item.name);
            continue;
        }
        if (hit) {
            any = true;
            if (!searchAllDics)
                return true;
        }
    }
    return any;
}

QStringList DicSearch::suggestions(const QList<CatalogueItem> &searched, const QString &prefix, int max)
{
    QStringList out;
    qsizetype start = 0;
    while (start < prefix.size() && prefix.at(start).isSpace())
        ++start;
    const QString key = prefix.mid(start);
    if (key.trimmed().isEmpty())
        return out;
    for (const CatalogueItem &item : searched) {
        if (!item.checked || out.size() >= max)
            continue;
        QStringList words;
        try {
            words = m_indexes.get(dicFilePath(item.name)).suggest(key, max);
        } catch (const TarvelError &) {
            continue;
        }
        for (const QString &w : words) {
            if (out.size() < max && !out.contains(w))
                out.append(w);
        }
    }
    return out;
}

} // namespace tarvel
