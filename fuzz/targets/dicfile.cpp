// Dictionary files: the indexed lookup and the plain scan from the top give
// the same answer for every headword of a file of any bytes, and the
// dictionary search built on them renders its block without crashing.
//
// Input: the dictionary's bytes, then a word to look up besides the file's
// own headwords.

#include "FuzzSupport.h"

#include "core/base/AppContext.h"
#include "core/base/CodePage.h"
#include "core/base/TarvelError.h"
#include "core/base/TextFile.h"
#include "core/lookup/DicIndex.h"
#include "core/lookup/WordBookDictionary.h"
#include "core/words/TabField.h"

namespace {

const QString &appDir()
{
    static const QString dir = [] {
        tarvel::fuzz::writeRaw(tarvel::fuzz::scratchFile(QStringLiteral("dic/Setup.ini")),
                               "[Dic]\r\nDicPath=Data\r\n[FileName]\r\nWords=WORDS.KM\r\n");
        return tarvel::fuzz::scratchFile(QStringLiteral("dic"));
    }();
    return dir;
}

// Whether the file's text, written again, gives its bytes: only then are two
// equal headwords also equal bytes, which the index compares.
bool canonical(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        const QByteArray body = bytes.mid(3);
        return QString::fromUtf8(body).toUtf8() == body;
    }
    return tarvel::cp936::encode(tarvel::cp936::decode(bytes)) == bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tarvel;
    using namespace tarvel::fuzz;
    const auto parts = splitInput(data, size, 2);
    const QString path = appDir() + QStringLiteral("/Data/WORDS.KM");
    writeRaw(path, parts[0]);

    QStringList words;
    for (const QString &line : TextFile::fromBytes(parts[0]).lines.mid(0, 30)) {
        if (line.contains(QLatin1Char('\t')))
            words.append(words::getTabField(line, 0));
    }
    words.append(QString::fromUtf8(parts[1]));
    words.append(cp936::decode(parts[1]));

    const bool compare = canonical(parts[0]);
    lookup::DicFileIndex index(path);
    for (const QString &word : words) {
        const auto indexed = index.find(word);
        const auto scanned = lookup::scanDicFile(path, word);
        if (compare && cp936Lossless(word))
            FUZZ_CHECK(indexed == scanned);
    }
    FUZZ_CHECK(index.builds() == 1);

    AppContext ctx(appDir());
    lookup::WordBookShelf books(ctx);
    const lookup::DictionarySet set = books.searched({{QStringLiteral("Words"), true}});
    for (const QString &word : words.mid(0, 5)) {
        const lookup::LookupResult result = set.lookUp(word, lookup::SearchMode::AllDictionaries);
        const bool hit = result.found();
        FUZZ_CHECK(hit == !result.hits.empty() && (!hit || !result.hits.front().block.isEmpty()));
        if (hit)
            FUZZ_CHECK(result.entry()->word == word || !compare || !cp936Lossless(word));
    }
    return 0;
}
