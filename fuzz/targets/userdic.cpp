// The user dictionary: a file of any bytes takes a recorded word. Either the
// record is refused with an error and the file is left byte for byte as it
// was, or the word's line holds the new texts with a count, and every other
// line is as it was.
//
// Input: the file's bytes, then the word, phonetic and definition separated.

#include "FuzzSupport.h"

#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "core/base/TextFile.h"
#include "core/words/LookupWord.h"
#include "core/words/UserDic.h"

namespace {

const QString &appDir()
{
    static const QString dir = [] {
        using tarvel::fuzz::scratchFile;
        using tarvel::fuzz::writeRaw;
        writeRaw(scratchFile(QStringLiteral("user/Setup.ini")),
                 "[Dic]\r\ndefaultPlan=\\Plan.ini\r\nDicPath=Data\r\n");
        writeRaw(scratchFile(QStringLiteral("user/Plan.ini")), "[MyDic]\r\nFileName=MyDic.KM\r\n");
        return scratchFile(QStringLiteral("user"));
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tarvel;
    using namespace tarvel::fuzz;
    const auto parts = splitInput(data, size, 4);
    const QString path = appDir() + QStringLiteral("/Data/MyDic.KM");
    writeRaw(path, parts[0]);
    // Recorded texts are normalised first: no tab or line break gets in.
    const QString word = words::normalizeWord(QString::fromUtf8(parts[1]));
    const QString yinbiao = words::normalizeWord(QString::fromUtf8(parts[2]));
    const QString shiyi = words::normalizeWord(QString::fromUtf8(parts[3]));

    AppContext ctx(appDir());
    FUZZ_CHECK(userdic::userDicPath(ctx) == path);
    const TextFile before = TextFile::fromBytes(parts[0]);
    try {
        userdic::addSearchToUserDic(ctx, QString::fromUtf8(parts[1]), QString::fromUtf8(parts[2]),
                                    QString::fromUtf8(parts[3]));
    } catch (const TarvelError &) {
        FUZZ_CHECK(readRaw(path) == parts[0]);
        return 0;
    }
    // An empty word is not recorded: the file is not touched.
    if (word.isEmpty()) {
        FUZZ_CHECK(readRaw(path) == parts[0]);
        return 0;
    }

    // Texts that the code page can hold come back from the word's line.
    const auto plain = [](const QString &s) { return !s.contains(QChar(0xFFFD)) && cp936Lossless(s); };
    if (!plain(word) || !plain(yinbiao) || !plain(shiyi))
        return 0;
    const TextFile after = TextFile::read(path);
    qsizetype at = -1;
    for (qsizetype i = 0; i < after.lines.size(); ++i) {
        if (after.lines[i].section(QLatin1Char('\t'), 0, 0) == word && after.lines[i].contains(QLatin1Char('\t'))) {
            at = i;
            break;
        }
    }
    FUZZ_CHECK(at >= 0);
    const QStringList fields = after.lines[at].split(QLatin1Char('\t'));
    FUZZ_CHECK(fields.size() == 4);
    FUZZ_CHECK(fields[1] == yinbiao && fields[2] == shiyi);
    bool ok = false;
    (void)fields[3].toInt(&ok);
    FUZZ_CHECK(ok);
    FUZZ_CHECK(after.lines.size() == before.lines.size() || after.lines.size() == before.lines.size() + 1);
    for (qsizetype i = 0; i < before.lines.size(); ++i) {
        if (i != at)
            FUZZ_CHECK(after.lines[i] == before.lines[i]);
    }
    return 0;
}
