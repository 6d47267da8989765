#pragma once

#include "core/lookup/DictionarySet.h"
#include "core/words/DicCatalogue.h"

#include <memory>

namespace tarvel {

class AppContext;

namespace lookup {

// One of the user's word books as a dictionary: a tab-separated file whose
// lines are "word<TAB>phonetic<TAB>definition…", read through its index.
// A file that cannot be opened throws TarvelError "Unable to read %s".
class WordBookDictionary : public Dictionary {
public:
    WordBookDictionary(QString name, std::shared_ptr<DicFileIndex> index)
        : m_name(std::move(name)), m_index(std::move(index))
    {
    }

    QString name() const override { return m_name; }
    std::optional<Entry> find(const QString &word) override;
    QStringList block(const Entry &entry) const override;
    QStringList prefixMatch(const QString &prefix, int max) override;
    std::vector<SpellMatch> nearWords(const QString &word, int max, const RankOf &rankOf) override;

private:
    QString m_name;
    std::shared_ptr<DicFileIndex> m_index;
};

// The word books by display name, each file indexed once for the run and
// shared by every set made here.
class WordBookShelf {
public:
    explicit WordBookShelf(AppContext &ctx) : m_ctx(ctx) {}

    // Local path of a word book by display name: AppPath\DicPath\[FileName]name.
    QString filePath(const QString &name) const;
    std::shared_ptr<Dictionary> book(const QString &name);
    // The ticked items of a searched list, in list order.
    DictionarySet searched(const QList<CatalogueItem> &items);

    DicIndexCache &indexes() { return m_indexes; }

private:
    AppContext &m_ctx;
    DicIndexCache m_indexes;
};

} // namespace lookup
} // namespace tarvel
