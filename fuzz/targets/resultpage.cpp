// The result page: a template of any bytes takes the result lines after its
// marker line (or at the top when it has none) and is written as the page;
// the page read back is the template's lines with the result lines inserted.
//
// Input: the template's bytes, then the dictionary name, word, phonetic and
// definition of one result block.

#include "FuzzSupport.h"

#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "core/base/TextFile.h"
#include "core/lookup/ResultPage.h"

namespace {

const QString &appDir()
{
    static const QString dir = [] {
        using tarvel::fuzz::scratchFile;
        using tarvel::fuzz::writeRaw;
        writeRaw(scratchFile(QStringLiteral("page/Setup.ini")),
                 "[Search]\r\nPath=Search\r\ntmpfile=result.htm\r\nTemplate=Search\\Template.htm\r\n");
        QDir().mkpath(scratchFile(QStringLiteral("page/Search")));
        return scratchFile(QStringLiteral("page"));
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tarvel;
    using namespace tarvel::fuzz;
    const auto parts = splitInput(data, size, 5);
    writeRaw(appDir() + QStringLiteral("/Search/Template.htm"), parts[0]);
    AppContext ctx(appDir());

    // Result texts may carry markup of their own, but no line breaks: each
    // result line is one line of the page.
    auto text = [&](int i) { return plainText(parts[static_cast<size_t>(i)], u"", 40); };
    QStringList lines = resultpage::dictionaryBlock(text(1), text(2), text(3), text(4));
    lines.append(resultpage::samplesLine(text(2), text(3), text(4)));
    lines.append(resultpage::englishLine(text(4)));

    const TextFile tpl = TextFile::fromBytes(parts[0]);
    const QStringList expected = resultpage::insertAtMarker(tpl.lines, lines);
    FUZZ_CHECK(expected.size() == tpl.lines.size() + lines.size());
    try {
        resultpage::writeHtmlFile(ctx, lines);
    } catch (const TarvelError &) {
        FUZZ_CHECK(false);
    }
    const QString page = resultpage::temporaryResultPath(ctx);
    const TextFile written = TextFile::read(page);
    // The page is always written in code page 936. A template read as UTF-8
    // could hold characters whose code page 936 bytes start like a UTF-8
    // mark, which would read back another way: only the line count is
    // compared for those.
    if (tpl.encoding == TextFile::Encoding::Cp936)
        FUZZ_CHECK(written.lines == expected);
    else
        FUZZ_CHECK(written.lines.size() == expected.size());
    resultpage::deleteTemporaryResult(ctx);
    FUZZ_CHECK(!QFile::exists(page));
    return 0;
}
