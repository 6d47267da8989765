#include "core/srs/Scheduler.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tarvel::srs;

namespace {

SchedulerOptions noFuzz(double retention = 0.9, int maximum = 36500)
{
    SchedulerOptions o;
    o.desiredRetention = retention;
    o.maximumInterval = maximum;
    o.fuzz = false;
    return o;
}

TEST(FsrsModel, ForgettingCurveAndIntervalWithDefaults)
{
    const FsrsModel m;
    // Figures computed with ts-fsrs's curve for the defaults.
    EXPECT_NEAR(m.retrievability(1, 10), 0.9857, 5e-5);
    EXPECT_NEAR(m.retrievability(10, 10), 0.9, 1e-12);
    EXPECT_NEAR(m.retrievability(30, 10), 0.8094, 5e-5);
    EXPECT_NEAR(m.retrievability(100, 10), 0.6928, 5e-5);
    EXPECT_NEAR(m.interval(10, 0.95), 4.03, 5e-3);
    EXPECT_NEAR(m.interval(10, 0.90), 10.0, 1e-9);
    EXPECT_NEAR(m.interval(10, 0.85), 19.1, 5e-2);
    EXPECT_NEAR(m.interval(10, 0.70), 92.9, 5e-2);
}

TEST(FsrsModel, SameDayAnswersUseTheShortTermFormula)
{
    const FsrsModel m;
    const MemoryState s{1.0, 5.0};
    // ×e^(w17·(G-3+w18))·S^-w19 at S = 1: Good ×1.0507, Again ×0.355,
    // and a passing grade never lowers stability.
    EXPECT_NEAR(m.next(s, 0, Grade::Good).stability, 1.0507, 1e-4);
    EXPECT_NEAR(m.next(s, 0, Grade::Again).stability, 0.355, 1e-3);
    EXPECT_GE(m.next(MemoryState{50, 5}, 0, Grade::Hard).stability, 50);
    // A lapse a day later never leaves more than S / e^(w17·w18).
    const MemoryState big{100, 2};
    EXPECT_LE(m.next(big, 1, Grade::Again).stability, 100 / std::exp(0.5425 * 0.0912) + 1e-9);
}

TEST(Scheduler, RetentionIsKeptInsideItsRange)
{
    EXPECT_EQ(Scheduler(FsrsParameters::defaults(), noFuzz(0.5)).options().desiredRetention, 0.70);
    EXPECT_EQ(Scheduler(FsrsParameters::defaults(), noFuzz(0.99)).options().desiredRetention, 0.97);
    EXPECT_EQ(Scheduler(FsrsParameters::defaults(), noFuzz(std::nan(""))).options().desiredRetention, 0.9);
    EXPECT_EQ(Scheduler(FsrsParameters::defaults(), noFuzz(0.8)).options().desiredRetention, 0.8);
    // Lower retention, longer intervals.
    EXPECT_LT(Scheduler(FsrsParameters::defaults(), noFuzz(0.95)).interval(10),
              Scheduler(FsrsParameters::defaults(), noFuzz(0.8)).interval(10));
}

TEST(Scheduler, IntervalsAreWholeDaysWithinOneAndTheMaximum)
{
    const Scheduler s(FsrsParameters::defaults(), noFuzz(0.9, 100));
    EXPECT_EQ(s.interval(0.01), 1);
    EXPECT_EQ(s.interval(2.49), 2);
    EXPECT_EQ(s.interval(2.51), 3);
    EXPECT_EQ(s.interval(5000), 100);
}

TEST(Scheduler, PassingGradesAreOrderedAfterTheFirstAnswer)
{
    const Scheduler s(FsrsParameters::defaults(), noFuzz());
    // At S = 0.68 a day later Hard and Good both round to one day: Good
    // gets two, Easy three or more.
    const auto o = s.outcomes(MemoryState{0.6832, 8.79}, 1);
    EXPECT_EQ(o[1].interval, 1);
    EXPECT_EQ(o[2].interval, 2);
    EXPECT_GT(o[3].interval, 2);
    // Ordered even where fitted weights put Hard above Good.
    FsrsParameters odd = FsrsParameters::defaults();
    odd.w[15] = 1.0; // no Hard penalty...
    odd.w[16] = 1.0; // ...no Easy bonus: all three grow alike
    const auto same = Scheduler(odd, noFuzz()).outcomes(MemoryState{20, 5}, 20);
    EXPECT_LT(same[1].interval, same[2].interval);
    EXPECT_LT(same[2].interval, same[3].interval);
    // The maximum caps what the order pushed up.
    const auto capped = Scheduler(FsrsParameters::defaults(), noFuzz(0.9, 30)).outcomes(MemoryState{200, 3}, 200);
    for (const Outcome &x : capped)
        EXPECT_LE(x.interval, 30);
}

TEST(Scheduler, FuzzRangesAreAnkis)
{
    struct Case {
        int interval;
        int lower;
        int upper;
    };
    // Anki's own examples (elapsed days far below the interval), and none
    // below three days.
    for (const Case c : {Case{7, 5, 9}, Case{17, 14, 20}, Case{37, 33, 41}, Case{3, 2, 4}}) {
        const FuzzRange r = Scheduler::fuzzRange(c.interval, 0, 36500);
        EXPECT_EQ(r.lower, c.lower) << c.interval;
        EXPECT_EQ(r.upper, c.upper) << c.interval;
    }
    // Never back to the elapsed days or before, never past the maximum.
    EXPECT_EQ(Scheduler::fuzzRange(7, 6, 36500).lower, 7);
    EXPECT_EQ(Scheduler::fuzzRange(37, 0, 38).upper, 38);
    // The draw spans the whole range, each day as likely.
    const FuzzRange r{5, 9};
    EXPECT_EQ(Scheduler::fuzzed(r, 0.0), 5);
    EXPECT_EQ(Scheduler::fuzzed(r, 0.1999), 5);
    EXPECT_EQ(Scheduler::fuzzed(r, 0.2), 6);
    EXPECT_EQ(Scheduler::fuzzed(r, 0.9999999), 9);
    EXPECT_EQ(Scheduler::fuzzed(r, 1.0), 9);
}

TEST(Scheduler, FuzzMovesOnlyLongerIntervalsAndKeepsTheOrder)
{
    SchedulerOptions fuzzy;
    const Scheduler on(FsrsParameters::defaults(), fuzzy);
    const Scheduler off(FsrsParameters::defaults(), noFuzz());
    const MemoryState state{30, 5};
    const auto plain = off.outcomes(state, 30);
    bool moved = false;
    for (double u = 0; u < 1; u += 0.05) {
        const auto o = on.outcomes(state, 30, u);
        for (size_t g = 0; g < 4; ++g) {
            const FuzzRange r = Scheduler::fuzzRange(plain[g].interval, 30, 36500);
            if (plain[g].interval < 3) {
                EXPECT_EQ(o[g].interval, plain[g].interval);
            } else if (g == 0) {
                EXPECT_GE(o[g].interval, r.lower);
                EXPECT_LE(o[g].interval, r.upper);
            }
            moved = moved || o[g].interval != plain[g].interval;
        }
        EXPECT_LT(o[1].interval, o[2].interval);
        EXPECT_LT(o[2].interval, o[3].interval);
        // Fuzz moves the day, never the memory.
        EXPECT_EQ(o[2].memory.stability, plain[2].memory.stability);
    }
    EXPECT_TRUE(moved);
    // Without a draw, or with fuzz off, nothing moves.
    EXPECT_EQ(on.outcomes(state, 30)[2].interval, plain[2].interval);
    EXPECT_EQ(off.outcomes(state, 30, 0.99)[2].interval, plain[2].interval);
}

} // namespace
