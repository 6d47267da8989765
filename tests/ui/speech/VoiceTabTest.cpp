/*
 * Builds a VoiceTab bound to a SpeechService with a fake voice, sound player and asker over a
 * temporary folder. The tests check its controls, its two test buttons, and the choice of
 * recordings folder. The fixture's Setup.ini points recordings at Voice, whose word list starts
 * empty. Its message file supplies texts 401 and 543, so the tests compare the messages the asker
 * records by their text.
 */
#include "ui/speech/VoiceTab.h"

#include "core/base/AppContext.h"
#include "support/TempDir.h"
#include "ui/support/Child.h"
#include "ui/support/FakeAsker.h"
#include "ui/support/FakeSpeech.h"
#include "ui/speech/SpeechService.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

using namespace tarvel;

namespace {

struct VoiceTabFixture : ::testing::Test {
    test::TempDir dir;
    std::shared_ptr<test::FakeAsker> asker = std::make_shared<test::FakeAsker>();
    std::shared_ptr<test::FakeVoice> voice = std::make_shared<test::FakeVoice>();
    std::shared_ptr<test::FakeSound> sound = std::make_shared<test::FakeSound>();

    void SetUp() override
    {
        dir.write("Setup.ini", "[TTS]\r\nTTS_B_Path=Voice\r\n");
        dir.write("Lang/CHS.ini", "[Message]\r\n401=No word list\r\n543=Test done\r\n");
        dir.write("Voice/wordlist999.txt", "");
    }

    // Connects the tab to the service so its buttons and speed slider reach the fixture's fakes.
    void bind(VoiceTab &tab, SpeechService &speech)
    {
        tab.setSpeechService(&speech);
    }
};

} // namespace

TEST_F(VoiceTabFixture, ControlsAndSpeedSlider)
{
    AppContext ctx(dir.path());
    SpeechService speech(ctx, voice, sound);
    VoiceTab tab(ctx, *asker);
    bind(tab, speech);
    auto *speed = tab.findChild<QSlider *>("TTSSpeed");
    auto *age = tab.findChild<QSlider *>("TTSAge");
    ASSERT_TRUE(speed && age);
    EXPECT_EQ(speed->minimum(), 1);
    EXPECT_EQ(speed->maximum(), 250);
    // Speed starts at 169 on a 1 to 250 range; age shows 30 but is disabled.
    EXPECT_EQ(speed->value(), 169);
    EXPECT_EQ(age->value(), 30);
    EXPECT_FALSE(age->isEnabled());
    EXPECT_EQ(tab.findChild<QLineEdit *>("TrueVoicePath")->text(), "Voice");
    EXPECT_TRUE(voice->speeds.empty()); // the voice keeps its own speed until moved

    speed->setValue(200);
    // Moving the slider passes its value to the voice once.
    EXPECT_EQ(voice->speeds, std::vector<int>{200});
}

TEST_F(VoiceTabFixture, TestButtonsSpeakTheConfiguredText)
{
    dir.write("Setup.ini", "[TTS]\r\nTTS_B_Path=Voice\r\nTTS_Test=hello\r\n");
    dir.write("Voice/wordlist999.txt", "hello=hello.wav\r\n");
    dir.write("Voice/h/hello.wav", "RIFF");
    AppContext ctx(dir.path());
    SpeechService speech(ctx, voice, sound);
    VoiceTab tab(ctx, *asker);
    bind(tab, speech);

    // The machine test speaks the TTS_Test text and shows no message; the recorded test below
    // plays hello's file and then shows message 543.
    tab.findChild<QPushButton *>("btnTTS_0Test")->click();
    EXPECT_EQ(voice->spoken, QStringList{"hello"});
    EXPECT_TRUE(asker->informations.isEmpty());

    tab.findChild<QPushButton *>("btn_TTS_1Test")->click();
    EXPECT_EQ(sound->played, QStringList{dir.file("Voice/h/hello.wav")});
    EXPECT_EQ(asker->informations, QStringList{"Test done"});
}

TEST_F(VoiceTabFixture, RecordedTestCutByACloseShowsNoMessage)
{
    dir.write("Voice/wordlist999.txt", "successfully=successfully.wav\r\n");
    dir.write("Voice/s/successfully.wav", "RIFF");
    // The fake reports the playback as cut by a close, which is expected to suppress both the done
    // message and the machine fallback.
    sound->ending = SoundPlayer::Playback::CutByClose;
    AppContext ctx(dir.path());
    SpeechService speech(ctx, voice, sound);
    VoiceTab tab(ctx, *asker);
    bind(tab, speech);
    tab.testRecordedVoice();
    EXPECT_EQ(sound->played.size(), 1);
    EXPECT_TRUE(asker->informations.isEmpty());
    EXPECT_TRUE(voice->spoken.isEmpty());
}

TEST_F(VoiceTabFixture, RecordedTestWithoutRecordingSpeaksByMachineThenReports)
{
    AppContext ctx(dir.path());
    SpeechService speech(ctx, voice, sound);
    VoiceTab tab(ctx, *asker);
    bind(tab, speech);
    // The word list is empty, so successfully has no recording; the machine speaks it and the done
    // message still follows.
    tab.testRecordedVoice();
    EXPECT_EQ(voice->spoken, QStringList{"successfully"});
    EXPECT_EQ(asker->informations, QStringList{"Test done"});
}

TEST_F(VoiceTabFixture, BrowseStoresTheFolderAndWarnsWithoutWordList)
{
    dir.write("Empty/readme.txt", "");
    AppContext ctx(dir.path());
    SpeechService speech(ctx, voice, sound);
    VoiceTab tab(ctx, *asker);
    bind(tab, speech);

    asker->files = {dir.file("Empty")};
    tab.findChild<QPushButton *>("btnOpenTrueVoice")->click();
    // Browsing asks once for a folder, titled with message 661 and starting in the current
    // recordings folder. The choice fills the box and Setup, and because that folder lacks
    // wordlist999.txt, message 401 is shown.
    ASSERT_EQ(asker->fileAsks.size(), 1);
    EXPECT_EQ(asker->fileAsks[0].kind, "folder");
    EXPECT_EQ(asker->fileAsks[0].title, ctx.messageText("661"));
    EXPECT_EQ(asker->fileAsks[0].start, dir.file("Voice"));
    EXPECT_EQ(tab.recordingsFolder(), dir.file("Empty"));
    EXPECT_EQ(ctx.setupIni().readString("TTS", "TTS_B_Path", ""), dir.file("Empty"));
    EXPECT_EQ(asker->informations, QStringList{"No word list"});

    // A folder with the list: no message.
    asker->files = {dir.file("Voice")};
    tab.chooseRecordingsFolder();
    EXPECT_EQ(ctx.setupIni().readString("TTS", "TTS_B_Path", ""), dir.file("Voice"));
    // Voice has a word list, so the message count stays at 1.
    EXPECT_EQ(asker->informations.size(), 1);

    // Cancelled: the box keeps its folder, which is stored again.
    test::child<QLineEdit>(tab, "TrueVoicePath")->setText("Voice");
    asker->files.clear();
    tab.chooseRecordingsFolder();
    EXPECT_EQ(tab.recordingsFolder(), "Voice");
    EXPECT_EQ(ctx.setupIni().readString("TTS", "TTS_B_Path", ""), "Voice");
    EXPECT_EQ(asker->informations.size(), 1);
}

TEST_F(VoiceTabFixture, FailedSettingsWriteIsReportedAndTheBoxKeepsTheChoice)
{
    AppContext ctx(dir.path());
    SpeechService speech(ctx, voice, sound);
    VoiceTab tab(ctx, *asker);
    bind(tab, speech);
    // Setup.ini cannot be replaced when it is a folder.
    QFile::remove(dir.file("Setup.ini"));
    QDir().mkpath(dir.file("Setup.ini/x"));
    asker->files = {dir.file("Voice")};
    tab.chooseRecordingsFolder();
    EXPECT_EQ(tab.recordingsFolder(), dir.file("Voice"));
    EXPECT_EQ(asker->errors.size(), 1);
}
