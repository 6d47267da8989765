/*
 * Turns the FSRS model's memory states into whole-day due intervals. The constructor clamps the
 * retention and the maximum interval, then stores the model's interval for a stability of 1 at
 * that retention, so interval() only has to scale a stability by it. outcomes() runs the model
 * once for each of the four grades and rounds each stability to days. It then fuzzes every
 * interval of 3 days or more using a single shared draw, orders Hard, Good and Easy for words
 * answered before, and caps everything at the maximum. answer() returns one grade's entry from
 * that array.
 */
#include "core/srs/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace tarvel::srs {

Scheduler::Scheduler(const FsrsParameters &parameters, const SchedulerOptions &options)
    : m_model(parameters), m_options(options)
{
    m_options.desiredRetention = clampRetention(options.desiredRetention);
    m_options.maximumInterval = std::clamp(options.maximumInterval, 1, kMaxInterval);
    // Stored once because the retention no longer changes, so each interval() call is a single
    // multiplication followed by rounding.
    m_modifier = m_model.interval(1.0, m_options.desiredRetention);
}

double Scheduler::clampRetention(double retention)
{
    // A NaN or infinite retention falls back to the default 0.9 rather than being clamped.
    if (!std::isfinite(retention))
        return 0.9;
    return std::clamp(retention, kMinRetention, kMaxRetention);
}

int Scheduler::interval(double stability) const
{
    // Rounds to the nearest day and then keeps the result within 1..maximum; a stability of 0.2 at
    // a modifier of 1 rounds to 0 and becomes 1.
    const double days = std::round(stability * m_modifier);
    return static_cast<int>(std::clamp(days, 1.0, static_cast<double>(m_options.maximumInterval)));
}

FuzzRange Scheduler::fuzzRange(int interval, int elapsedDays, int maximumInterval)
{
    // Wider the longer the interval: ±1 day, plus 15 % of the days from 2.5
    // to 7, 10 % of those from 7 to 20 and 5 % of those beyond.
    const double ivl = interval;
    // For interval 10: 1 + 0.15·4.5 + 0.10·3 = 1.975.
    const double delta = 1.0 + 0.15 * std::max(std::min(ivl, 7.0) - 2.5, 0.0) +
                         0.10 * std::max(std::min(ivl, 20.0) - 7.0, 0.0) + 0.05 * std::max(ivl - 20.0, 0.0);
    const double capped = std::min(ivl, static_cast<double>(maximumInterval));
    // With interval 10, elapsed 4 and a large maximum, lower = round(8.025) = 8 and upper =
    // round(11.975) = 12, so the range is [8, 12].
    int lower = std::max(2, static_cast<int>(std::round(capped - delta)));
    const int upper = std::min(static_cast<int>(std::round(capped + delta)), maximumInterval);
    if (capped > elapsedDays)
        lower = std::max(lower, elapsedDays + 1);
    // The min keeps lower ≤ upper when the elapsed-day rule or the 2-day floor pushes lower past a
    // small maximum.
    return {std::min(lower, upper), upper};
}

int Scheduler::fuzzed(const FuzzRange &range, double draw)
{
    // Holding u just below 1 keeps the floor from reaching upper + 1; a draw of 0.5 on [8, 12]
    // gives floor(8 + 2.5) = 10.
    const double u = std::clamp(draw, 0.0, std::nextafter(1.0, 0.0));
    return std::min(range.upper, static_cast<int>(std::floor(range.lower + u * (range.upper - range.lower + 1))));
}

std::array<Outcome, 4> Scheduler::outcomes(const std::optional<MemoryState> &state, int elapsedDays,
                                           std::optional<double> fuzz) const
{
    // A negative elapsed count is treated as a same-day answer.
    const int t = std::max(0, elapsedDays);
    const bool fuzzOn = m_options.fuzz && fuzz.has_value();
    std::array<Outcome, 4> out;
    for (int g = 1; g <= 4; ++g) {
        Outcome &o = out[static_cast<size_t>(g - 1)];
        o.memory = m_model.step(state, t, static_cast<Grade>(g));
        o.interval = interval(o.memory.stability);
        // Intervals of 1 or 2 days keep their rounded value.
        if (fuzzOn && o.interval >= 3)
            o.interval = fuzzed(fuzzRange(o.interval, t, m_options.maximumInterval), *fuzz);
    }
    // A new word's first intervals are the model's own (they come from
    // four separate initial stabilities, as in Anki without learning steps).
    if (state) {
        int &hard = out[1].interval;
        int &good = out[2].interval;
        int &easy = out[3].interval;
        // Hard 7, Good 5, Easy 5 become 5, 6, 7; Again is left untouched.
        hard = std::min(hard, good);
        good = std::max(good, hard + 1);
        easy = std::max(easy, good + 1);
    }
    // The maximum stays a maximum, even where it ties the passing grades.
    for (Outcome &o : out)
        o.interval = std::min(o.interval, m_options.maximumInterval);
    return out;
}

Outcome Scheduler::answer(const std::optional<MemoryState> &state, int elapsedDays, Grade grade,
                          std::optional<double> fuzz) const
{
    return outcomes(state, elapsedDays, fuzz)[static_cast<size_t>(static_cast<int>(grade) - 1)];
}

} // namespace tarvel::srs
