#include "core/speech/RepeatTimer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace tarvel;
using namespace tarvel::speech;

namespace {

// Drives the repeat timer on virtual time the way the timer service does:
// every tick runs when it falls due; the displayed word is what is spoken.
struct VirtualSpeech {
    RepeatTimer timer;
    SpeechPlan plan;
    int configuredInterval = 2000;
    QString display;
    qint64 now = 0;
    std::vector<std::pair<qint64, QString>> spoken;
    std::vector<int> kinds;
    qint64 stoppedAt = -1;

    VirtualSpeech()
    {
        plan.tts = true;
        plan.times = "2";
    }

    void advanceTo(qint64 t)
    {
        while (timer.due() && *timer.due() <= t) {
            now = *timer.due();
            const RepeatTimer::Tick tick = timer.tick(now, configuredInterval, plan);
            if (tick.speak) {
                spoken.emplace_back(now, display);
                kinds.push_back(tick.kind);
            }
            if (!timer.enabled())
                stoppedAt = now;
        }
        now = t;
    }

    // SetActiveRow: the label changes, then the timer is enabled.
    void show(qint64 t, const QString &word)
    {
        advanceTo(t);
        display = word;
        if (plan.tts)
            timer.enable(now);
    }

    void play(qint64 t)
    {
        advanceTo(t);
        timer.resetCount();
    }
};

using Spoken = std::vector<std::pair<qint64, QString>>;

} // namespace

TEST(RepeatTimer, SpeaksTwiceAfterOneAndThreeSecondsAndStopsAtFive)
{
    VirtualSpeech s;
    s.play(0);
    s.show(0, "abate");
    s.advanceTo(4999);
    EXPECT_TRUE(s.timer.enabled());
    s.advanceTo(10000);
    EXPECT_EQ(s.spoken, (Spoken{{1000, "abate"}, {3000, "abate"}}));
    EXPECT_EQ(s.stoppedAt, 5000);
    EXPECT_EQ(s.timer.speakCount(), 1u);

    // The next run waits the configured interval for its first word.
    s.show(6000, "abet");
    s.advanceTo(20000);
    EXPECT_EQ(s.spoken, (Spoken{{1000, "abate"}, {3000, "abate"}, {8000, "abet"}, {10000, "abet"}}));
    EXPECT_EQ(s.stoppedAt, 12000);
}

TEST(RepeatTimer, RowShownDuringARunSpeaksTheNewestWordWithoutRestarting)
{
    VirtualSpeech s;
    s.play(0);
    s.show(0, "abate");
    s.show(1500, "abet");  // player faster than the repeat interval
    s.show(2500, "abhor"); // never spoken on its own tick
    s.show(2900, "abide");
    s.advanceTo(10000);
    EXPECT_EQ(s.spoken, (Spoken{{1000, "abate"}, {3000, "abide"}}));
    EXPECT_EQ(s.stoppedAt, 5000);
}

TEST(RepeatTimer, BeforeTheFirstPlayTheCountStartsAtZero)
{
    // Next or previous with speech on before any play: one time more.
    VirtualSpeech s;
    s.plan.times = "1";
    s.show(0, "abate");
    s.advanceTo(10000);
    EXPECT_EQ(s.spoken, (Spoken{{1000, "abate"}, {3000, "abate"}}));
    EXPECT_EQ(s.stoppedAt, 5000);
}

TEST(RepeatTimer, TimesTextDecidesHowOftenAWordIsSpoken)
{
    const std::vector<std::pair<QString, size_t>> cases = {
        {"3", 3}, {"1", 1}, {"0", 0}, {"-2", 0}, {"x", 1}, {"", 1}, {"2.5", 1},
    };
    for (const auto &[text, count] : cases) {
        VirtualSpeech s;
        s.plan.times = text;
        s.play(0);
        s.show(0, "w");
        s.advanceTo(60000);
        EXPECT_EQ(s.spoken.size(), count) << text.toStdString();
        EXPECT_FALSE(s.timer.enabled()) << text.toStdString();
    }
}

TEST(RepeatTimer, KindFollowsTheVoiceChoiceAtEachTick)
{
    VirtualSpeech s;
    s.plan.times = "3";
    s.plan.trueVoice = true;
    s.plan.machineVoice = false;
    s.play(0);
    s.show(0, "w");
    s.advanceTo(2000);
    s.plan.trueVoice = false;
    s.plan.machineVoice = true;
    s.advanceTo(20000);
    EXPECT_EQ(s.kinds, (std::vector<int>{RecordedVoiceKind, MachineVoiceKind, MachineVoiceKind}));
}

TEST(RepeatTimer, SpeechOffShowsStartNothingButARunGoesOn)
{
    VirtualSpeech s;
    s.plan.tts = false;
    s.show(0, "w");
    s.advanceTo(10000);
    EXPECT_TRUE(s.spoken.empty());
    EXPECT_FALSE(s.timer.due());

    // Turning speech off does not stop a run already going on.
    s.plan.tts = true;
    s.play(10000);
    s.show(10000, "v");
    s.plan.tts = false;
    s.advanceTo(20000);
    EXPECT_EQ(s.spoken, (Spoken{{11000, "v"}, {13000, "v"}}));
}

TEST(RepeatTimer, ALateTickIsNotMadeUp)
{
    // A recording kept the thread busy past two due times: one tick runs,
    // and the next one is a whole interval after it.
    RepeatTimer timer;
    SpeechPlan plan;
    plan.times = "5";
    timer.resetCount();
    timer.enable(0);
    EXPECT_TRUE(timer.tick(4700, 2000, plan).speak);
    EXPECT_EQ(timer.due(), 6700);
}

TEST(RepeatTimer, IntervalBelowOneFallsBackToTheDefault)
{
    EXPECT_EQ(repeatInterval(2500), 2500);
    EXPECT_EQ(repeatInterval(1), 1);
    EXPECT_EQ(repeatInterval(0), 2000);
    EXPECT_EQ(repeatInterval(-5), 2000);
}
