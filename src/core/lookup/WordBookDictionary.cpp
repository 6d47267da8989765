/*
 * Adapts the user's word books to the lookup Dictionary interface and builds the set of ticked
 * books to search. WordBookShelf turns a display name into a file path, takes that file's index
 * from its cache and wraps it in a new WordBookDictionary. The dictionary passes exact lookups,
 * prefix suggestions and near-word spelling matches on to that index.
 */
#include "core/lookup/WordBookDictionary.h"

#include "core/lookup/ResultPage.h"
#include "core/words/Phonetic.h"
#include "core/words/WordBook.h"

namespace tarvel::lookup {

std::optional<Entry> WordBookDictionary::find(const QString &word)
{
    const std::optional<DicEntry> found = m_index->find(word);
    if (!found)
        return std::nullopt;
    return Entry{found->word, found->yinBiao, found->shiYi, {}};
}

QStringList WordBookDictionary::block(const Entry &entry) const
{
    // The page shows the phonetic in IPA; the entry keeps the book's text.
    return resultpage::dictionaryBlock(m_name, entry.word, words::ipaPhonetic(entry.yinBiao), entry.shiYi);
}

QStringList WordBookDictionary::prefixMatch(const QString &prefix, int max)
{
    return m_index->suggest(prefix, max);
}

std::vector<SpellMatch> WordBookDictionary::nearWords(const QString &word, int max, const RankOf &rankOf)
{
    return m_index->nearWords(word, max, rankOf);
}

QString WordBookShelf::filePath(const QString &name) const
{
    return wordbook::bookPath(m_ctx, wordbook::getFileName(m_ctx, name));
}

std::shared_ptr<Dictionary> WordBookShelf::book(const QString &name)
{
    // Each call makes a new dictionary object, but the index comes from m_indexes keyed by file
    // path, so every dictionary made for the same file shares one index.
    return std::make_shared<WordBookDictionary>(name, m_indexes.shared(filePath(name)));
}

DictionarySet WordBookShelf::searched(const QList<CatalogueItem> &items)
{
    DictionarySet set;
    for (const CatalogueItem &item : items) {
        if (item.checked)
            set.append(book(item.name));
    }
    return set;
}

} // namespace tarvel::lookup
