/*
 * Builds the ECDICT side dictionary from the forms and ranks files beside the word books, and
 * hands out a rank lookup over the table refreshed just before.
 */
#include "core/ecdict/EcdictDictionary.h"

#include "core/ecdict/EcdictImport.h"

namespace tarvel::ecdict {

EcdictDictionary::EcdictDictionary(const AppContext &ctx)
    : m_forms(formsPath(ctx))
    , m_ranks(ranksPath(ctx))
{
}

QString EcdictDictionary::name() const
{
    return dictionaryDisplayName();
}

lookup::RankOf EcdictDictionary::ranks()
{
    m_ranks.refresh();
    return [this](const QString &folded) { return m_ranks.cachedRankOf(folded); };
}

} // namespace tarvel::ecdict
