/*
 * Evaluates the memory model with the weights it holds. retrievability and interval invert each
 * other around the cached decay and factor, next() picks the same-day, lapse or recall stability
 * formula before moving difficulty, and step() chooses initial() or next().
 */
#include "core/srs/FsrsModel.h"

#include <algorithm>
#include <cmath>

namespace tarvel::srs {

FsrsModel::FsrsModel(const FsrsParameters &parameters)
    : m_p(parameters), m_decay(-parameters.w[20]), m_factor(std::pow(0.9, 1.0 / m_decay) - 1.0)
{
}

double FsrsModel::retrievability(double elapsedDays, double stability) const
{
    // Stability is clamped so that a zero never divides, and negative elapsed days count as 0,
    // which keeps the result at most 1.
    const double s = std::clamp(stability, kMinStability, kMaxStability);
    return std::pow(1.0 + m_factor * std::max(0.0, elapsedDays) / s, m_decay);
}

double FsrsModel::interval(double stability, double retention) const
{
    // With decay -0.5 and retention 0.8: 0.8^-2 - 1 = 0.5625, divided by 0.2346, gives about 2.4 ×
    // stability.
    return stability / m_factor * (std::pow(retention, 1.0 / m_decay) - 1.0);
}

double FsrsModel::initialDifficulty(int grade) const
{
    return m_p.w[4] - std::exp(m_p.w[5] * (grade - 1)) + 1.0;
}

MemoryState FsrsModel::initial(Grade grade) const
{
    const int g = static_cast<int>(grade);
    // Grade g (1 to 4) takes its initial stability from weight g-1; initialDifficulty gives w4
    // itself for Again.
    return {std::clamp(m_p.w[static_cast<size_t>(g - 1)], kMinStability, kMaxStability),
            std::clamp(initialDifficulty(g), kMinDifficulty, kMaxDifficulty)};
}

MemoryState FsrsModel::next(const MemoryState &state, int elapsedDays, Grade grade) const
{
    const auto &w = m_p.w;
    const int g = static_cast<int>(grade);
    const double s = std::clamp(state.stability, kMinStability, kMaxStability);
    const double d = std::clamp(state.difficulty, kMinDifficulty, kMaxDifficulty);
    double ns;
    if (elapsedDays <= 0) {
        double sinc = std::exp(w[17] * (g - 3 + w[18])) * std::pow(s, -w[19]);
        // A passing same-day answer never lowers stability; only Again can.
        if (g >= 2)
            sinc = std::max(sinc, 1.0);
        ns = s * sinc;
    } else {
        const double r = retrievability(elapsedDays, s);
        if (grade == Grade::Again) {
            const double forgot =
                w[11] * std::pow(d, -w[12]) * (std::pow(s + 1.0, w[13]) - 1.0) * std::exp(w[14] * (1.0 - r));
            // After a lapse, the new stability is capped at the current one divided by
            // e^(w17·w18).
            ns = std::min(forgot, s / std::exp(w[17] * w[18]));
        } else {
            const double hard = grade == Grade::Hard ? w[15] : 1.0;
            const double easy = grade == Grade::Easy ? w[16] : 1.0;
            ns = s * (1.0 + std::exp(w[8]) * (11.0 - d) * std::pow(s, -w[9]) * (std::exp(w[10] * (1.0 - r)) - 1.0) *
                                hard * easy);
        }
    }
    // Difficulty moves by grade, less the nearer it is to 10, and reverts a
    // little towards the initial difficulty of an Easy answer (unclamped).
    const double delta = -w[6] * (g - 3);
    // At d = 10 the move is zero, and Good (g = 3) moves it by nothing before the reversion.
    const double damped = d + delta * (10.0 - d) / 9.0;
    const double nd = w[7] * initialDifficulty(4) + (1.0 - w[7]) * damped;
    return {std::clamp(ns, kMinStability, kMaxStability), std::clamp(nd, kMinDifficulty, kMaxDifficulty)};
}

MemoryState FsrsModel::step(const std::optional<MemoryState> &state, int elapsedDays, Grade grade) const
{
    return state ? next(*state, elapsedDays, grade) : initial(grade);
}

} // namespace tarvel::srs
