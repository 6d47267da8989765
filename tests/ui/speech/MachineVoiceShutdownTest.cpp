// Ending the machine voice while the speech service never answers.
#include "ui/platform/QtMachineVoice.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

using namespace tarvel;

namespace {

// A gate that holds every caller until it is opened; the test opens it only
// after the voice has been ended, so for the voice it blocks for ever.
struct Gate {
    std::mutex mutex;
    std::condition_variable cv;
    bool open = false;
    // Incremented before the lock is taken, so the test can see that a caller has reached the gate
    // while that caller waits.
    std::atomic<int> waiting{0};

    void pass()
    {
        ++waiting;
        std::unique_lock lock(mutex);
        // The predicate guards against spurious wakeups: callers stay here until release sets
        // open.
        cv.wait(lock, [this] { return open; });
    }
    void release()
    {
        {
            // open is set under the mutex so a waiter cannot check it and then miss the notify
            // between its check and its wait.
            const std::lock_guard lock(mutex);
            open = true;
        }
        cv.notify_all();
    }
};

// Where BlockingEngine stalls: while the engine is opened, while it speaks, or nowhere.
enum class BlockIn { Open, Say, Nothing };

class BlockingEngine : public VoiceEngine {
public:
    BlockingEngine(Gate &gate, BlockIn where, std::atomic<int> &stops) : m_gate(gate), m_where(where), m_stops(stops) {}
    QString open(const QStringList &) override
    {
        if (m_where == BlockIn::Open)
            m_gate.pass();
        return "fake";
    }
    void say(const QString &) override
    {
        if (m_where == BlockIn::Say)
            m_gate.pass();
    }
    // Counted so that the idle case can check shutdown stopped the engine exactly once.
    void stop() override { ++m_stops; }
    void setSpeed(int) override {}

private:
    Gate &m_gate;
    BlockIn m_where;
    std::atomic<int> &m_stops;
};

struct ShutdownCase {
    const char *name;
    BlockIn where;
    // Whether shutdown is expected to return true; both blocking cases expect false, and all three
    // cases must still end within a second.
    bool endsInTime;
};

class MachineVoiceShutdown : public ::testing::TestWithParam<ShutdownCase> {};

} // namespace

TEST_P(MachineVoiceShutdown, EndsWithinASecond)
{
    const ShutdownCase &c = GetParam();
    Gate gate;
    std::atomic<int> stops{0};
    auto voice = std::make_unique<QtMachineVoice>(
        QStringList{"fake"}, [&] { return std::make_unique<BlockingEngine>(gate, c.where, stops); });
    QSignalSpy ready(voice.get(), &QtMachineVoice::ready);
    voice->prepare();
    voice->speak("abate");
    // The idle case waits until the voice is ready. The blocking cases wait until the engine's
    // thread is parked at the gate, so shutdown meets a call that does not return.
    if (c.where == BlockIn::Nothing) {
        ASSERT_TRUE(ready.wait(5000));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(gate.waiting > 0, 5000);
    }

    QElapsedTimer clock;
    clock.start();
    const bool ended = voice->shutdown();
    // The reset is inside the timed span, so destroying the voice must not wait for the blocked
    // thread either.
    voice.reset();
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(ended, c.endsInTime);
    if (c.where == BlockIn::Nothing) {
        EXPECT_EQ(stops, 1);
    }

    // The thread left behind ends once the service answers.
    gate.release();
    // Turns the event loop for 50 ms so the released thread can leave pass while gate and stops,
    // which the engine references, are still alive.
    QTest::qWait(50);
}

INSTANTIATE_TEST_SUITE_P(Fake, MachineVoiceShutdown,
                         ::testing::Values(ShutdownCase{"EngineBeingMadeForEver", BlockIn::Open, false},
                                           ShutdownCase{"SpeakingForEver", BlockIn::Say, false},
                                           ShutdownCase{"Idle", BlockIn::Nothing, true}),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(MachineVoice, EndingAVoiceThatNeverStartedMakesNoEngine)
{
    bool made = false;
    {
        // The factory records whether it was called; a voice only asked to speak, and never
        // prepared, is expected not to call it, even when destroyed.
        QtMachineVoice voice({"fake"}, [&] {
            made = true;
            return std::unique_ptr<VoiceEngine>();
        });
        voice.speak("abate");
    }
    EXPECT_FALSE(made);
}
