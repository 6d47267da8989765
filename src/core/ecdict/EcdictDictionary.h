#pragma once

#include "core/ecdict/BaseForms.h"
#include "core/ecdict/WordRanks.h"
#include "core/lookup/Dictionary.h"

namespace tarvel {

class AppContext;

namespace ecdict {

// What the ECDICT import adds to a lookup besides its searched dictionary
// (a word book like the others, in the user's searched list): the base
// words of inflected forms, from its forms file, and how common words are,
// from its ranks file, to order spelling suggestions. It holds no entries of
// its own. Missing files know no forms and no ranks: they are no failure.
class EcdictDictionary : public lookup::Dictionary {
public:
    explicit EcdictDictionary(const AppContext &ctx);

    QString name() const override;
    std::optional<lookup::Entry> find(const QString &) override { return std::nullopt; }
    QStringList block(const lookup::Entry &) const override { return {}; }
    QStringList prefixMatch(const QString &, int) override { return {}; }
    // The base word, tried as typed and then in lower case.
    lookup::FormOf formOf(const QString &word) override { return m_forms.formOf(word); }
    bool answersAlone() const override { return false; }

    // The ranks as the file holds them now: read again when it changed. The
    // function is valid as long as this object, and reads no file.
    lookup::RankOf ranks();

private:
    BaseForms m_forms;
    WordRanks m_ranks;
};

} // namespace ecdict
} // namespace tarvel
