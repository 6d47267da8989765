#pragma once

#include "core/base/IniFile.h"
#include "core/lookup/IndexedFile.h"
#include "core/lookup/LookupKeys.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace tarvel {

class AppContext;

// Separators of a details record, from Setup.ini [Detail_Dic].
struct DetailsSeparators {
    QString itemE = keys::kDetailsItemSep.defaultValue();
    QString shiYiC = keys::kDetailsShiYiCSep.defaultValue();
    QString shiYiE = keys::kDetailsShiYiESep.defaultValue();
    QString leiBi = keys::kDetailsLeiBiSep.defaultValue();
    QString tongYi = keys::kDetailsTongYiSep.defaultValue();
    QString sample = keys::kDetailsSampleSep.defaultValue();
    QString fanYi = keys::kDetailsFanYiSep.defaultValue();

    static DetailsSeparators read(const IniFile &setup);
};

// Field n (0 headword, 1 phonetic, 2 Chinese definition, 3 English
// definition, 4 analogy, 5 synonyms, 6 samples, 7 antonyms) of a record,
// found by the first occurrence of each separator. The antonyms may follow
// either the configured separator or the other of "&*" and "%*", whichever
// comes first, so records of both forms read back whole. Empty when a
// separator is missing or n is out of range.
QString getDetailsDicField(const QString &record, int n, const DetailsSeparators &sep);

// The eight fields of a record.
using DetailsFields = std::array<QString, 8>;

// A record in the form the editor writes: "w#[p]c@e$l%^s&Sample:x&*a&".
// Line breaks inside fields (the samples) are stored as "<br>", which the
// result page shows as line breaks and the editor turns back into line breaks.
QString formatDetailsRecord(const DetailsFields &fields);

// A separator found inside a field: the record would read back cut there.
struct SeparatorInField {
    int field = -1;    // 0 to 7; -1 when every field is clean
    QString separator; // the separator found
};
// Checks the fields against the separators the reader looks for (sep) and
// the pieces the writer puts between fields, so a record written from these
// fields reads back as the same fields.
SeparatorInField findSeparatorInFields(const DetailsFields &fields, const DetailsSeparators &sep);

// The details dictionary: a data file of one record per line and an INI
// index [Index] headword=line. The data file's line offsets are kept and
// taken again when the file changes, so a lookup reads one line.
class DetailsDic {
public:
    explicit DetailsDic(AppContext &ctx) : m_ctx(ctx) {}

    QString dataPath() const;
    QString indexPath() const;
    QString displayName() const;

    // Record number of word from the index (key case ignored), or -1.
    int getDetailsDicIndex(const QString &word) const;

    // word's record as stored (line breaks in the samples as "<br>"), or
    // nothing. Throws TarvelError when the data file cannot be read or the
    // index points past its last line.
    std::optional<DetailsFields> storedFields(const QString &word);

    struct Record {
        int number = -1;
        DetailsFields fields;
    };
    // word's record for the editor (samples with their line breaks back), or
    // nothing. Throws like storedFields.
    std::optional<Record> findInDetailsDic(const QString &word);

    // Writes fields as the record of fields[0]: replaces its line, or appends
    // a line and indexes it. Returns the record number. Throws TarvelError.
    // The headword is normalised (words::normalizeWord); one the index cannot
    // hold as a key is refused (checkedHeadword) before any file is touched.
    int saveInDetailsDic(const DetailsFields &fields);

    // The normalised headword, or TarvelError with the language file's text
    // (message 422) when the index could not find it again under that key:
    // empty, starting with "[" or ";", or holding "=".
    QString checkedHeadword(const QString &typed) const;

    void createDetailsDicIndex(const QString &word, int line);

    // Times the data file was indexed (tests).
    int dataBuilds() const { return m_builds; }

private:
    IniFile &indexFile() const;
    // The record line at number from the data file (opened here).
    QString recordLine(int number);

    AppContext &m_ctx;
    FileStamp m_stamp;
    bool m_built = false;
    bool m_utf8 = false;
    int m_builds = 0;
    QString m_builtFrom;
    std::vector<std::int64_t> m_lineStarts;
    mutable IniFile m_index;
};

} // namespace tarvel
