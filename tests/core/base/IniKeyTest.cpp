/*
 * Checks that declared INI keys read the stored value or their declared default, and that they
 * write under the declared spelling. makeIni builds an IniFile in a temporary folder. shown turns
 * a value of any key type into text, so keys of different types can share one case table. Each
 * reading overload wraps either a single key, or an entries group plus an entry name, into a
 * callable that the tables run against the file.
 */
#include "core/base/IniKey.h"

#include "core/base/AppKeys.h"
#include "core/base/WindowKeys.h"
#include "core/lookup/LookupKeys.h"
#include "core/speech/SpeechKeys.h"
#include "core/study/StudyKeys.h"
#include "core/words/WordKeys.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tarvel;

namespace {

// A null content writes nothing, so the IniFile names a path with no file behind it. An empty but
// non-null content such as "" writes an empty file, which is why the tables use {} and "" for
// different cases.
IniFile makeIni(const test::TempDir &dir, const QByteArray &content)
{
    if (!content.isNull())
        dir.write(QStringLiteral("a.ini"), content);
    return IniFile(dir.file(QStringLiteral("a.ini")));
}

template <IniValue T>
QString shown(const T &value)
{
    // Flags become "true" or "false" and numbers go through QString::number in decimal, so a value
    // stored as $1F compares as "31".
    if constexpr (std::same_as<T, QString>)
        return value;
    else if constexpr (std::same_as<T, bool>)
        return value ? QStringLiteral("true") : QStringLiteral("false");
    else
        return QString::number(value);
}

template <IniValue T>
std::function<QString(const IniFile &)> reading(const IniKey<T> &key)
{
    // The key is captured by reference, so it must outlive the returned callable; the tables pass
    // the keys:: declarations.
    return [&key](const IniFile &ini) { return shown(key.read(ini)); };
}

template <IniValue T>
std::function<QString(const IniFile &)> reading(const IniEntries<T> &entries, const char *key)
{
    // The entry name is kept as a raw pointer and converted with fromLatin1 only when the callable
    // runs, so it must point at a string that lives as long as the callable, such as the literals
    // in the table.
    return [&entries, key](const IniFile &ini) { return shown(entries.read(ini, QString::fromLatin1(key))); };
}

} // namespace

// What a declared key gives: the stored value by the INI rules, or the
// declaration's default; keys that share a stored name but not a default, and
// names spelled unlike the file's, read as their declarations say.
TEST(IniKey, ReadsTheStoredValueOrTheDeclaredDefault)
{
    const struct {
        const char *name;
        QByteArray file; // null: no file at all
        // Reads go through shown, so a text key, an integer key and a flag key can all be compared
        // against one QString column.
        std::function<QString(const IniFile &)> read;
        QString expected;
    } cases[] = {
        {"missing file, text", {}, reading(keys::kPlanFile), QStringLiteral("\\StudyPlan\\_DefaultPlan.ini")},
        {"missing file, integer", {}, reading(keys::kHeight), QStringLiteral("800")},
        {"missing file, flag", {}, reading(keys::kShowMiniWin), QStringLiteral("false")},
        {"stored text, names in another case, blanks", "[dic]\r\ndicpath =  Books \r\n",
         reading(keys::kBookFolder), QStringLiteral("Books")},
        {"book folder default", "[Dic]\r\n", reading(keys::kBookFolder), QStringLiteral("Data")},
        {"user dictionary reads the same key with an empty default", "[Dic]\r\n", reading(keys::kUserDicFolder),
         QString()},
        {"details data folder default", "", reading(keys::kDetailsFolder), QStringLiteral("\\data\\DetailsDic\\")},
        {"details index folder default says dat", "", reading(keys::kDetailsIndexFolder),
         QStringLiteral("\\dat\\DetailsDic\\")},
        {"one stored folder serves both", "[Detail_Dic]\r\npath=\\dd\\\r\n", reading(keys::kDetailsIndexFolder),
         QStringLiteral("\\dd\\")},
        {"result pages' folder default", "", reading(keys::kResultFolder), QStringLiteral("path")},
        {"saved pages' folder default", "", reading(keys::kSavedPagesFolder), QString()},
        {"saved pages read Path stored as Path", "[Search]\r\nPath=pages\r\n", reading(keys::kSavedPagesFolder),
         QStringLiteral("pages")},
        {"hexadecimal integer", "[Position]\r\nLeft=$1F\r\n", reading(keys::kLeft), QStringLiteral("31")},
        {"unreadable integer gives the default", "[Position]\r\nWidth=wide\r\n", reading(keys::kWidth),
         QStringLiteral("600")},
        {"any nonzero flag is true", "[Layout]\r\nShowMiniWin=2\r\n", reading(keys::kShowMiniWin),
         QStringLiteral("true")},
        {"speed bounds read [Min_max] from [Min_Max]", "[Min_Max]\r\nSpeed_min=250\r\n", reading(keys::kSpeedMin),
         QStringLiteral("250")},
        {"page tabs read ShowToolBar as written", "[Layout]\r\nShowToolBar=0\r\n", reading(keys::kShowPageTitles),
         QStringLiteral("false")},
        {"control strip shares DisplayScreen with [Color]", "[Color]\r\nDisplayScreen=0\r\n",
         reading(keys::kControlStripHeight), QStringLiteral("16")},
        {"dictionary name default", "[DicName]\r\n", reading(keys::kBookNames, "X.KM"),
         QStringLiteral("Default Dictionary")},
        {"catalogue marks default to checked", "", reading(keys::kInstalledDics, "X"), QStringLiteral("true")},
        {"catalogue mark 0", "[SearchedDic]\r\nX=0\r\n", reading(keys::kSearchedDics, "x"), QStringLiteral("false")},
        {"engine ticks default to unticked", "", reading(keys::kSearchEngineTicks, "0"), QStringLiteral("false")},
        {"details index default", "", reading(keys::kDetailsIndex, "word"), QStringLiteral("-1")},
        {"details index read from [Index]", "[Index]\r\nword=7\r\n", reading(keys::kDetailsIndex, "Word"),
         QStringLiteral("7")},
        {"book file type default", "", reading(keys::kBookFileType), QStringLiteral("4")},
        {"voice folder default", "", reading(keys::kVoiceFolder), QStringLiteral("C:\\Program Files\\tarvel")},
        {"non-ASCII default", "", reading(keys::kDetailsDisplayName), QStringLiteral(u"Borel词汇")},
    };
    // Each case gets its own TempDir, so a file written for one case is never seen by the next;
    // the case name is printed when a comparison fails.
    for (const auto &c : cases) {
        test::TempDir dir;
        const IniFile ini = makeIni(dir, c.file);
        EXPECT_EQ(c.read(ini), c.expected) << c.name;
    }
}

// What a declared key writes: booleans as 1 and 0, integers in decimal, and
// the key under the declared spelling, respelling a key stored otherwise.
TEST(IniKey, WritesUnderTheDeclaredSpelling)
{
    // after is compared byte for byte, so it pins the CRLF line endings, the header spelling and
    // the order of existing lines.
    const struct {
        const char *name;
        QByteArray before; // null: no file yet
        std::function<void(IniFile &)> write;
        QByteArray after;
    } cases[] = {
        {"flag into a new file", {}, [](IniFile &ini) { keys::kShowMenu.write(ini, false); },
         "[Layout]\r\nShowMenu=0\r\n"},
        {"negative integer", "[Position]\r\nLeft=3\r\n", [](IniFile &ini) { keys::kLeft.write(ini, -5); },
         "[Position]\r\nLeft=-5\r\n"},
        {"page tabs written as ShowToolBar", "[Layout]\r\nShowToolbar=1\r\nShowMenu=1\r\n",
         [](IniFile &ini) { keys::kShowPageTitlesWritten.write(ini, false); },
         "[Layout]\r\nShowToolBar=0\r\nShowMenu=1\r\n"},
        {"language file", "[UI]\r\nUI_Face=\\Lang\\CHS.ini\r\n",
         [](IniFile &ini) { keys::kLanguageFile.write(ini, QStringLiteral("\\Lang\\ENU.ini")); },
         "[UI]\r\nUI_Face=\\Lang\\ENU.ini\r\n"},
        {"a new details index gets [Index]", {},
         [](IniFile &ini) { keys::kDetailsIndexWritten.write(ini, QStringLiteral("word"), 12); },
         "[Index]\r\nword=12\r\n"},
        {"an existing [index] keeps its header", "[index]\r\na=1\r\n",
         [](IniFile &ini) { keys::kDetailsIndexWritten.write(ini, QStringLiteral("b"), 2); },
         "[index]\r\na=1\r\nb=2\r\n"},
        {"engine tick", "[UseSearchEngine]\r\n0=0\r\n",
         [](IniFile &ini) { keys::kSearchEngineTicks.write(ini, QStringLiteral("0"), true); },
         "[UseSearchEngine]\r\n0=1\r\n"},
    };
    for (const auto &c : cases) {
        test::TempDir dir;
        // A null before leaves no file, so the write case must create the file together with its
        // section header.
        IniFile ini = makeIni(dir, c.before);
        c.write(ini);
        // The raw file is read back instead of the IniFile, which proves the write reached the
        // disk.
        EXPECT_EQ(dir.read(QStringLiteral("a.ini")), c.after) << c.name;
    }
}

// Values read back after a write are what was written, under either
// spelling of a key that has two.
TEST(IniKey, WrittenValuesReadBack)
{
    // One file collects all three writes before any read, so each read also shows that the other
    // writes left its entry alone.
    test::TempDir dir;
    IniFile ini = makeIni(dir, {});
    keys::kShowPageTitlesWritten.write(ini, false);
    keys::kDetailsIndexWritten.write(ini, QStringLiteral("abandon"), 3);
    keys::kVoiceTestText.write(ini, QStringLiteral("hello"));
    // The value is written through kShowPageTitlesWritten and read through kShowPageTitles; the
    // read tests show that both reach the stored ShowToolBar key.
    EXPECT_FALSE(keys::kShowPageTitles.read(ini));
    EXPECT_EQ(keys::kDetailsIndex.read(ini, QStringLiteral("abandon")), 3);
    EXPECT_EQ(keys::kVoiceTestText.read(ini), QStringLiteral("hello"));
    EXPECT_TRUE(keys::kVoiceTestText.exists(ini));
    // exists is true only for a key stored in the file; kRepeatInterval was never written, so it
    // reports false even though it has a declared default.
    EXPECT_FALSE(keys::kRepeatInterval.exists(ini));
}
