/*
 * Tests the speech helpers that find a word's wave file in a word list, build its path under a
 * voice folder, resolve stored folders below the application folder, map the speed slider onto an
 * engine rate and read voice choices from a plan file. Lookups are tested first on lines passed in
 * directly. The fixture then writes Setup.ini and the list into a temporary directory and builds
 * an AppContext on it, so those cases read real files.
 */
#include "core/speech/WaveList.h"

#include "core/base/AppContext.h"
#include "core/speech/RepeatTimer.h"
#include "core/speech/SpeechRate.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace tarvel;
using namespace tarvel::speech;

TEST(WaveList, FileNameLookupFollowsTheListExactly)
{
    // Each line splits at its first "=" into key and value, the key is compared exactly, and the
    // first match gives the value; no match gives an empty string.
    const QStringList lines = {
        "apple=apple.wav",
        "apple=second.wav",     // the first match wins
        "Book=Book.wav",        // case counts
        "cat =cat_blank.wav",   // nothing is trimmed
        "eq=a=b.wav",           // the value is everything after the first "="
        "no equals sign here",  // empty key, the whole line as value
        "=empty.wav",
        "",
    };
    const std::vector<std::pair<QString, QString>> cases = {
        {"apple", "apple.wav"},
        {"APPLE", ""},
        {"book", ""},
        {"Book", "Book.wav"},
        {"cat", ""},
        {"cat ", "cat_blank.wav"},
        {"eq", "a=b.wav"},
        {"", "no equals sign here"},
        {"missing", ""},
    };
    for (const auto &[word, name] : cases)
        EXPECT_EQ(findWaveFileName(lines, word), name) << word.toStdString();
    // With the order reversed, "=first.wav" comes first and wins, so the empty key simply takes
    // the first line whose key is empty.
    EXPECT_EQ(findWaveFileName({"=first.wav", "plain"}, ""), "first.wav");
}

TEST(WaveList, WavePathUsesTheInitialAsSubfolder)
{
    // An empty file name gives an empty path, not a bare folder.
    EXPECT_EQ(wavePath("Voice", ""), "");
    // The subfolder is the file name's first character with its case kept, joined with
    // backslashes: "apple.wav" goes under "a", "Zoo.wav" under "Z".
    EXPECT_EQ(wavePath("Voice", "apple.wav"), "Voice\\a\\apple.wav");
    EXPECT_EQ(wavePath("D:\\v", "Zoo.wav"), "D:\\v\\Z\\Zoo.wav");
    // The subfolder is the name's whole first character, the same bytes that begin the file name.
    EXPECT_EQ(wavePath("v", QString::fromUtf8("\xF0\x9F\x8E\xB5.wav")),
              QString::fromUtf8("v\\\xF0\x9F\x8E\xB5\\\xF0\x9F\x8E\xB5.wav"));
}

TEST(WaveList, StoredFoldersResolveBelowTheApplicationFolder)
{
    test::TempDir dir;
    // This creates a lowercase "voice" folder on disk, which the lookup for "Voice" has to find.
    dir.write("voice/wordlist999.txt", "");
    const QString app = dir.path();
    EXPECT_EQ(localVoicePath(app, "Voice"), app + "/voice"); // letter case matched on disk
    EXPECT_EQ(localVoicePath(app, "voice\\a\\apple.wav"), app + "/voice/a/apple.wav");
    EXPECT_EQ(localVoicePath(app, app + "/voice"), app + "/voice");
    // Absolute paths outside the application folder and drive-relative paths give an empty string.
    EXPECT_EQ(localVoicePath(app, "C:\\Program Files\\tarvel"), "");
    EXPECT_EQ(localVoicePath(app, "c:voice"), "");
}

struct WaveListFiles : ::testing::Test {
    test::TempDir dir;
    void setup(const QByteArray &ttsPath)
    {
        // Each call overwrites Setup.ini, so one test can try several folders in turn.
        dir.write("Setup.ini", "[TTS]\r\nTTS_B_Path=" + ttsPath + "\r\n");
    }
};

TEST_F(WaveListFiles, ReadsTheListInTheConfiguredFolderAtEveryCall)
{
    setup("Voice");
    // Code page 936: 苹果=pingguo.wav
    dir.write("Voice/wordlist999.txt", "apple=apple.wav\r\n\xC6\xBB\xB9\xFB=pingguo.wav\r\n");
    AppContext ctx(dir.path());
    EXPECT_EQ(waveFileName(ctx, "apple"), "apple.wav");
    EXPECT_EQ(waveFileName(ctx, QStringLiteral(u"苹果")), "pingguo.wav");
    EXPECT_EQ(waveFileName(ctx, "APPLE"), "");

    // The same AppContext gives the new name after the file is rewritten, so the list is read anew
    // on each call.
    dir.write("Voice/wordlist999.txt", "apple=new.wav\r\n");
    EXPECT_EQ(waveFileName(ctx, "apple"), "new.wav");
}

TEST_F(WaveListFiles, MissingListOrForeignFolderGivesNoName)
{
    const std::vector<QByteArray> folders = {"Nowhere", "", "C:\\Program Files\\tarvel"};
    for (const QByteArray &folder : folders) {
        setup(folder);
        AppContext ctx(dir.path());
        EXPECT_EQ(waveFileName(ctx, "apple"), "") << folder.toStdString();
    }
    // Without the key the default folder of the original installation is used.
    dir.write("Setup.ini", "");
    // The list placed directly in the application folder is not found, because the lookup goes to
    // the default folder instead.
    dir.write("wordlist999.txt", "apple=a.wav\r\n");
    AppContext ctx(dir.path());
    EXPECT_EQ(waveFileName(ctx, "apple"), "");
}

TEST(SpeechRate, SliderMapsOntoTheEnginesUsableRange)
{
    // With the bounds -1.0 and 0.2, position 169 gives 0, positions at or below 1 give the minimum
    // and those at or above 250 the maximum, and 85, halfway between 1 and 169, gives -0.5.
    const std::vector<std::tuple<int, double>> flite = {
        {169, 0.0}, {1, -1.0}, {250, 0.2}, {0, -1.0}, {400, 0.2}, {85, -0.5},
    };
    for (const auto &[position, rate] : flite)
        EXPECT_DOUBLE_EQ(machineRate(position, -1.0, 0.2), rate) << position;
    EXPECT_DOUBLE_EQ(machineRate(250, -1.0, 1.0), 1.0);
    // Each step across the whole slider range must raise the rate, so no two positions give the
    // same rate.
    for (int p = kSpeedMin; p < kSpeedMax; ++p)
        EXPECT_LT(machineRate(p, -1.0, 1.0), machineRate(p + 1, -1.0, 1.0)) << p;
}

TEST(SpeechPlanFile, ReadsVoiceChoicesFromThePlan)
{
    test::TempDir dir;
    dir.write("plan.ini", "[Plan]\r\nTTS=1\r\nTTSType=1\r\nTTSTimes=3\r\n");
    const SpeechPlan p = speechPlanFromIni(IniFile(dir.file("plan.ini")));
    EXPECT_TRUE(p.tts);
    // TTSType=1 picks the true voice and not the machine voice, and TTSTimes is kept as the text
    // "3".
    EXPECT_TRUE(p.trueVoice);
    EXPECT_FALSE(p.machineVoice);
    EXPECT_EQ(p.times, "3");

    // A plan file that does not exist gives the defaults: speech off, machine voice, one
    // repetition.
    const SpeechPlan d = speechPlanFromIni(IniFile(dir.file("none.ini")));
    EXPECT_FALSE(d.tts);
    EXPECT_TRUE(d.machineVoice);
    EXPECT_EQ(d.times, "1");
}
