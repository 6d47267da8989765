#pragma once

#include "core/srs/FsrsParameters.h"

#include <array>
#include <optional>

namespace tarvel::srs {

// A learner's answer to a word. Hard is a passing grade.
enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

inline bool isPassing(Grade g)
{
    return g != Grade::Again;
}

// What the model knows of a word's memory: stability S (days until recall
// falls to 90 %) and difficulty D (1 to 10).
struct MemoryState {
    double stability = 0;
    double difficulty = 0;
};

// The FSRS-6 memory model: the power forgetting curve with its decay weight,
// the initial state after a first answer and the update after each later one.
// Computed in double (fsrs-rs computes in float, ts-fsrs rounds to eight
// decimals; the three agree to about 1e-7 relative).
class FsrsModel {
public:
    static constexpr double kMinStability = 0.001;
    static constexpr double kMaxStability = 36500;
    static constexpr double kMinDifficulty = 1;
    static constexpr double kMaxDifficulty = 10;

    explicit FsrsModel(const FsrsParameters &parameters = FsrsParameters::defaults());

    const FsrsParameters &parameters() const { return m_p; }

    // Probability of recall after elapsedDays at the stability.
    double retrievability(double elapsedDays, double stability) const;
    // Days until recall falls to the retention, unrounded; the stability
    // itself at 0.9.
    double interval(double stability, double retention) const;

    // The state after the first answer to a new word.
    MemoryState initial(Grade grade) const;
    // The state after an answer elapsedDays (whole days counted at the day
    // boundary) after the previous one; 0 days is a same-day answer, which
    // uses the short-term stability formula.
    MemoryState next(const MemoryState &state, int elapsedDays, Grade grade) const;
    // initial() for a new word (no state), next() otherwise.
    MemoryState step(const std::optional<MemoryState> &state, int elapsedDays, Grade grade) const;

private:
    double initialDifficulty(int grade) const;

    FsrsParameters m_p;
    double m_decay;  // -w20
    double m_factor; // 0.9^(1/decay) - 1, so that R(S, S) = 0.9
};

} // namespace tarvel::srs
