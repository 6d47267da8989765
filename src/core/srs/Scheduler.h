#pragma once

#include "core/srs/FsrsModel.h"

#include <array>
#include <optional>

namespace tarvel::srs {

struct SchedulerOptions {
    // Recall probability at which a word comes back.
    double desiredRetention = 0.9;
    // No interval is longer (Anki's default: 100 years).
    int maximumInterval = 36500;
    // Spread intervals of 3 days and more over Anki's fuzz range, so that
    // words learned together do not stay together.
    bool fuzz = true;
};

// The days an interval may be fuzzed to, inclusive.
struct FuzzRange {
    int lower = 0;
    int upper = 0;
};

// What an answer leads to: the new memory state and the days until the word
// is due again.
struct Outcome {
    MemoryState memory;
    int interval = 0;
};

// Turns the model's stabilities into whole-day intervals: rounded, at least
// one day, at most the maximum, fuzzed when asked, and for a passing answer
// to a word already answered before ordered so that Hard < Good < Easy (a
// Good answer must never come back as soon as a Hard one, even where both
// round to the same day). Again is not ordered: the model makes it the
// shortest. A new word's first intervals are not ordered either. The rules
// are those of ts-fsrs's scheduler without learning steps and of Anki's,
// except that the maximum interval also caps what the order pushed up.
class Scheduler {
public:
    static constexpr double kMinRetention = 0.70;
    static constexpr double kMaxRetention = 0.97;
    static constexpr int kMaxInterval = 36500;

    explicit Scheduler(const FsrsParameters &parameters = FsrsParameters::defaults(),
                       const SchedulerOptions &options = {});

    // The retention kept inside 0.70–0.97: outside that range intervals grow
    // absurdly long or the daily load explodes.
    static double clampRetention(double retention);

    const FsrsModel &model() const { return m_model; }
    // With the retention clamped and the maximum interval within 1–36500.
    const SchedulerOptions &options() const { return m_options; }

    // The outcomes of the four grades (Again first) for a word with the
    // state (none for a new word) answered elapsedDays after its last answer.
    // fuzz in [0, 1) picks the day inside each fuzz range (one draw for all
    // four, so the order holds); it is ignored when fuzz is off or empty.
    std::array<Outcome, 4> outcomes(const std::optional<MemoryState> &state, int elapsedDays,
                                    std::optional<double> fuzz = std::nullopt) const;
    Outcome answer(const std::optional<MemoryState> &state, int elapsedDays, Grade grade,
                   std::optional<double> fuzz = std::nullopt) const;

    // The whole-day interval of a stability before fuzz and order.
    int interval(double stability) const;
    // Anki's fuzz range for a whole-day interval: none below 3 days; at
    // least 2 days; above the elapsed days when the interval is.
    static FuzzRange fuzzRange(int interval, int elapsedDays, int maximumInterval);
    // The day in the range for a draw in [0, 1).
    static int fuzzed(const FuzzRange &range, double draw);

private:
    FsrsModel m_model;
    SchedulerOptions m_options;
    double m_modifier; // interval / stability at the desired retention
};

} // namespace tarvel::srs
