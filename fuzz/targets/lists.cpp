// The lists kept in INI and text files: the dictionary catalogue, the study
// plan, the web dictionary settings and the recorded voice's word list. Each
// is read from a file of any bytes; what is written back reads back the same.
//
// Input: Setup.ini, the plan, wordlist999.txt and a word, separated.

#include "FuzzSupport.h"

#include "core/base/AppContext.h"
#include "core/base/TarvelError.h"
#include "core/base/TextFile.h"
#include "core/lookup/WebSearch.h"
#include "core/speech/RepeatTimer.h"
#include "core/speech/WaveList.h"
#include "core/study/StudyPlan.h"
#include "core/words/DicCatalogue.h"

namespace {

// Where the plan and the voice are: fixed at the top of Setup.ini, so that
// no input reads files outside the scratch folder.
const QByteArray kSetupHead("[Dic]\r\ndefaultPlan=\\Plan.ini\r\n[TTS]\r\nTTS_B_Path=Voice\r\n");

// A string value written back reads back the same unless reading changed it:
// quotes around it removed, or a cut at the length limit that ends in a blank.
bool stable(const QString &s)
{
    if (s.trimmed() != s)
        return false;
    return !(s.size() >= 2 && (s.front() == QLatin1Char('"') || s.front() == QLatin1Char('\''))
             && s.back() == s.front());
}

void checkPlan(const tarvel::study::StudyPlan &a, const tarvel::study::StudyPlan &b)
{
    FUZZ_CHECK(a.defaultBook == b.defaultBook);
    FUZZ_CHECK(a.order == b.order && a.allScope == b.allScope && a.from01 == b.from01 && a.end01 == b.end01);
    FUZZ_CHECK(a.speed == b.speed && a.tts == b.tts && a.ttsType == b.ttsType);
    FUZZ_CHECK(a.hideEng == b.hideEng && a.hideYinBiao == b.hideYinBiao && a.hideShiyi == b.hideShiyi);
    FUZZ_CHECK(a.autoReplay == b.autoReplay && a.displayTimes == b.displayTimes);
    FUZZ_CHECK(a.shiYiHuanChu == b.shiYiHuanChu);
    if (stable(a.wordLevel))
        FUZZ_CHECK(a.wordLevel == b.wordLevel);
    if (stable(a.ttsTimes))
        FUZZ_CHECK(a.ttsTimes == b.ttsTimes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tarvel;
    using namespace tarvel::fuzz;
    const auto parts = splitInput(data, size, 4);
    const QString app = scratchFile(QStringLiteral("lists"));
    writeRaw(app + QStringLiteral("/Setup.ini"), kSetupHead + parts[0]);
    writeRaw(app + QStringLiteral("/Plan.ini"), parts[1]);
    writeRaw(app + QStringLiteral("/Voice/wordlist999.txt"), parts[2]);
    const QString word = QString::fromUtf8(parts[3]);

    // Catalogue: both lists with every mark flipped are stored and read back.
    {
        AppContext ctx(app);
        QList<CatalogueItem> installed = catalogue::installedDics(ctx);
        QList<CatalogueItem> searched = catalogue::searchedDics(ctx);
        for (CatalogueItem &item : installed)
            item.checked = !item.checked;
        for (CatalogueItem &item : searched)
            item.checked = !item.checked;
        (void)catalogue::checkedNames(installed);
        catalogue::applyDics(ctx, installed, searched);
        AppContext fresh(app);
        FUZZ_CHECK(catalogue::installedDics(fresh) == installed);
        FUZZ_CHECK(catalogue::searchedDics(fresh) == searched);
    }

    // Study plan and the sliders' ranges.
    {
        AppContext ctx(app);
        (void)study::readPlanRanges(ctx.setupIni());
        const study::StudyPlan plan = study::readStudyPlan(ctx.planIni());
        (void)study::orderFromValue(plan.order);
        (void)speech::speechPlanFromIni(ctx.planIni());
        study::writeStudyPlan(ctx.planIni(), plan);
        AppContext fresh(app);
        checkPlan(plan, study::readStudyPlan(fresh.planIni()));
    }

    // Web dictionaries: every tick flipped, stored and read back.
    {
        AppContext ctx(app);
        websearch::Settings settings = websearch::readSettings(ctx.setupIni());
        settings.webDictionariesOn = !settings.webDictionariesOn;
        for (websearch::Engine &e : settings.engines)
            e.used = !e.used;
        websearch::writeSettings(ctx.setupIni(), settings);
        AppContext fresh(app);
        const websearch::Settings back = websearch::readSettings(fresh.setupIni());
        FUZZ_CHECK(back.webDictionariesOn == settings.webDictionariesOn);
        FUZZ_CHECK(back.engines == settings.engines);
        for (int i = 0; i < websearch::kEngineCount; ++i)
            (void)websearch::engineAddress(fresh.setupIni(), i, word);
        (void)websearch::cachedPage(app, fresh.setupIni(), word);
    }

    // The voice's word list, read through the settings and as lines.
    {
        AppContext ctx(app);
        const QString name = speech::waveFileName(ctx, word);
        FUZZ_CHECK(name == speech::findWaveFileName(TextFile::fromBytes(parts[2]).lines, word));
        (void)speech::wavePath(QStringLiteral("Voice"), name);
    }
    return 0;
}
