#pragma once

#include "core/lookup/DetailsDic.h"
#include "core/lookup/Dictionary.h"

namespace tarvel::lookup {

// The details dictionary as one of a lookup's dictionaries. It adds its
// block (phonetic, Chinese and English definitions, analogy, synonyms,
// samples) to a page the word books answer: a word only it holds is a miss,
// and it suggests nothing while typing, since such a word would lead there.
// The records are read through the DetailsDic the entry editor writes with.
class DetailsDictionary : public Dictionary {
public:
    explicit DetailsDictionary(DetailsDic &details) : m_details(details) {}

    QString name() const override { return m_details.displayName(); }
    // Throws TarvelError when the data file cannot be read or the index
    // points past its last line.
    std::optional<Entry> find(const QString &word) override;
    QStringList block(const Entry &entry) const override;
    QStringList prefixMatch(const QString &, int) override { return {}; }
    bool answersAlone() const override { return false; }

private:
    DetailsDic &m_details;
};

} // namespace tarvel::lookup
