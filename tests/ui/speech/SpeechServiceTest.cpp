/*
 * Exercises SpeechService with a fake voice and a fake sound player over a temporary folder. The
 * tests cover which words play a recording and which fall back to the machine voice, how the
 * recording path is built, and how the repeat timer speaks a shown word the plan's number of
 * times. The fixture writes a Setup.ini with a 100 ms repeat interval and a word list. Each
 * service reads the fixture's plan through a callback, so a test can change the plan between
 * calls.
 */
#include "ui/speech/SpeechService.h"

#include "core/base/AppContext.h"
#include "support/TempDir.h"
#include "ui/support/Child.h"
#include "ui/support/FakeSpeech.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

struct SpeechFixture : ::testing::Test {
    test::TempDir dir;
    std::shared_ptr<test::FakeVoice> voice = std::make_shared<test::FakeVoice>();
    std::shared_ptr<test::FakeSound> sound = std::make_shared<test::FakeSound>();
    speech::SpeechPlan plan;

    void SetUp() override
    {
        dir.write("Setup.ini", "[TTS]\r\nTTS_B_Path=Voice\r\nTTS_Repeat_Interval=100\r\n");
        // The line without an equals sign shows how a malformed entry can match the empty word.
        dir.write("Voice/wordlist999.txt",
                  "apple=apple.wav\r\nbook=book.wav\r\nno equals sign\r\n");
        // Only apple has a file on disk; book is listed without one.
        dir.write("Voice/a/apple.wav", "RIFF");
        plan.tts = true;
        plan.times = "2";
    }

    std::unique_ptr<SpeechService> make(AppContext &ctx)
    {
        auto s = std::make_unique<SpeechService>(ctx, voice, sound);
        // The lambda reads plan each time it is called, so changes a test makes after make() still
        // take effect.
        s->setPlanSource([this] { return plan; });
        return s;
    }

    QString wav(const QString &relative) { return dir.file(relative); }
};

} // namespace

TEST_F(SpeechFixture, RecordedVoicePlaysListedFilesAndFallsBackToTheMachine)
{
    AppContext ctx(dir.path());
    auto speech = make(ctx);
    speech->speak(1, "apple");
    speech->speak(1, "APPLE"); // upper case misses the lower-case entry
    speech->speak(1, "book");  // listed, but no recording on disk
    speech->speak(1, "");      // matches the line without "=": no such file
    speech->speak(0, "apple"); // machine voice only
    speech->speak(2, "ignored");
    // Only the lower-case apple spoken with voice 1 found a file. Voice 0 went to the machine
    // directly, and voice 2 produced nothing at all.
    EXPECT_EQ(sound->played, QStringList{wav("Voice/a/apple.wav")});
    EXPECT_EQ(voice->spoken, (QStringList{"APPLE", "book", "", "apple"}));
}

TEST_F(SpeechFixture, WavePathFollowsTheFolderBoxWhileTheListFollowsSetup)
{
    dir.write("Other/a/apple.wav", "RIFF");
    AppContext ctx(dir.path());
    auto speech = make(ctx);
    speech->setRecordingsFolderSource([] { return QStringLiteral("Other"); });
    EXPECT_EQ(speech->waveFileName("apple"), "apple.wav");
    // The path joins the folder from the source, the file name's first letter as a subfolder, and
    // the name, with backslashes; the Setup value Voice is not used here.
    EXPECT_EQ(speech->wavePath("apple.wav"), "Other\\a\\apple.wav");
    speech->speakWithRecordedVoice("apple");
    EXPECT_EQ(sound->played, QStringList{wav("Other/a/apple.wav")});
}

TEST_F(SpeechFixture, MissingFolderIsSilentFallback)
{
    // The configured folder does not exist in the temporary folder, so no recording is found and
    // the word goes to the machine voice.
    dir.write("Setup.ini", "[TTS]\r\nTTS_B_Path=C:\\Program Files\\tarvel\r\n");
    AppContext ctx(dir.path());
    auto speech = make(ctx);
    speech->speakWithRecordedVoice("apple");
    speech->playWaveFile("Voice\\a\\missing.wav");
    EXPECT_TRUE(sound->played.isEmpty());
    EXPECT_EQ(voice->spoken, QStringList{"apple"});
}

TEST_F(SpeechFixture, RepeatTimerSpeaksTheDisplayedWordThePlansNumberOfTimes)
{
    AppContext ctx(dir.path());
    auto speech = make(ctx);
    QLabel label("ABATE   "); // capitals shown: the display's text is spoken
    speech->setShownWordSource([&label] { return label.text(); });

    speech->resetSpeakCount();
    speech->onWordShown("abate");
    QTimer *timer = test::child<QTimer>(*speech, "Timer_Repeat");
    EXPECT_EQ(timer->objectName(), "Timer_Repeat");
    EXPECT_TRUE(timer->isActive());
    // The timer starts with 1000 ms rather than the configured 100 ms.
    EXPECT_GE(timer->remainingTime(), 900); // the design interval before the first tick
    QTRY_COMPARE_WITH_TIMEOUT(timer->isActive(), false, 5000);
    EXPECT_EQ(voice->spoken, (QStringList{"ABATE", "ABATE"}));
    // The timer stops after two repetitions for times 2; the speak count rose by one for the shown
    // word, not one per repetition.
    EXPECT_EQ(speech->speakCount(), 1u);

    // Later runs start after the configured interval and use the recorded voice.
    plan.trueVoice = true;
    plan.machineVoice = false;
    plan.times = "1";
    label.setText("apple   ");
    speech->onWordShown("apple");
    EXPECT_LT(timer->remainingTime(), 900); // the configured interval, not the first-run 1000 ms
    QTRY_COMPARE_WITH_TIMEOUT(timer->isActive(), false, 5000);
    EXPECT_EQ(sound->played, QStringList{wav("Voice/a/apple.wav")});
}

TEST_F(SpeechFixture, SpeechOffLeavesTheTimerAlone)
{
    plan.tts = false;
    AppContext ctx(dir.path());
    auto speech = make(ctx);
    speech->onWordShown("abate");
    EXPECT_FALSE(test::child<QTimer>(*speech, "Timer_Repeat")->isActive());
    speech->speakNextRepetition(); // a stray tick of a disabled timer does nothing
    EXPECT_TRUE(voice->spoken.isEmpty());
}

TEST_F(SpeechFixture, StartUpOnlyAsksTheVoiceToGetReady)
{
    AppContext ctx(dir.path());
    auto speech = make(ctx);
    speech->createVoice();
    // createVoice only prepares the voice; nothing is spoken until a word is asked for.
    EXPECT_TRUE(voice->prepared);
    EXPECT_TRUE(voice->spoken.isEmpty());
}
