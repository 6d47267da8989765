// The details dictionary: records of any text split into fields; a record
// written from fields without separator characters splits back into the same
// fields; a data file and index of any bytes are looked up, rendered and
// written to without crashing; a record saved under a plain headword is
// found again with its fields.
//
// Input: the data file, the index file and a record or headword, separated.

#include "FuzzSupport.h"

#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "core/lookup/DetailsDic.h"
#include "core/lookup/DetailsDictionary.h"

namespace {

const QString &appDir()
{
    static const QString dir = [] {
        tarvel::fuzz::writeRaw(tarvel::fuzz::scratchFile(QStringLiteral("details/Setup.ini")),
                               "[Detail_Dic]\r\npath=\\Dic\\\r\ndicname=words.km\r\nindexname=words.idx\r\n");
        return tarvel::fuzz::scratchFile(QStringLiteral("details"));
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tarvel;
    using namespace tarvel::fuzz;
    const auto parts = splitInput(data, size, 3);

    // Fields of an arbitrary record, with the default separators and with
    // separators taken from the record itself.
    const QString record = QString::fromUtf8(parts[2]);
    const DetailsSeparators def;
    DetailsSeparators odd;
    odd.itemE = record.left(1);
    odd.shiYiC = record.mid(1, 2);
    odd.sample = QString();
    for (int n = -1; n <= 8; ++n) {
        (void)getDetailsDicField(record, n, def);
        (void)getDetailsDicField(record, n, odd);
    }

    // Fields free of separator characters survive formatting.
    const QStringList pieces = QString::fromLatin1(parts[2]).split(QLatin1Char('|'));
    DetailsFields fields;
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i] = plainText(pieces.value(static_cast<qsizetype>(i)).toLatin1(), u"#[]@$%^&*", 24);
    const QString formatted = formatDetailsRecord(fields);
    for (int n = 0; n < 8; ++n)
        FUZZ_CHECK(getDetailsDicField(formatted, n, def) == fields[static_cast<size_t>(n)]);

    // The files.
    writeRaw(appDir() + QStringLiteral("/Dic/words.km"), parts[0]);
    writeRaw(appDir() + QStringLiteral("/Dic/words.idx"), parts[1]);
    AppContext ctx(appDir());
    DetailsDic dic(ctx);
    QStringList words = IniFile(dic.indexPath()).readSection(QStringLiteral("Index"));
    words.append(fields[0]);
    for (const QString &word : words.mid(0, 20)) {
        try {
            lookup::DetailsDictionary dictionary(dic);
            if (const auto entry = dictionary.find(word))
                (void)dictionary.block(*entry);
            (void)dic.findInDetailsDic(word);
        } catch (const TarvelError &) {
        }
    }

    // A record saved under a plain headword is found with its fields; the
    // samples keep their line breaks.
    if (fields[0].isEmpty() || fields[0].trimmed() != fields[0] || fields[0].contains(QLatin1Char('=')))
        return 0;
    for (const QChar c : fields[0]) {
        if (!c.isLetterOrNumber())
            return 0;
    }
    fields[6] = fields[6].replace(QLatin1Char('~'), QLatin1Char('\n'));
    try {
        const int number = dic.saveInDetailsDic(fields);
        const auto found = dic.findInDetailsDic(fields[0]);
        FUZZ_CHECK(found.has_value());
        FUZZ_CHECK(found->number == number);
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i != 6 || !fields[6].contains(QLatin1String("<")))
                FUZZ_CHECK(found->fields[i] == fields[i]);
        }
    } catch (const TarvelError &) {
        // An index entry past the end of the data file is refused.
    }
    return 0;
}
