/*
 * Computes statistics figures from a review log and a card book. calibration() keeps only answers
 * carrying a logged recall prediction and a positive elapsed-day count, sorts them into ten bins
 * of predicted recall, and derives log loss, answer-weighted RMSE and true retention.
 * answersPerDay() tallies grades per learning day. dueForecast() and stabilityBuckets() count
 * answered cards by due offset and by stability range.
 */
#include "core/srs/SrsStatistics.h"

#include <algorithm>
#include <cmath>

namespace tarvel::srs {

Calibration calibration(const std::vector<ReviewEvent> &events)
{
    Calibration c;
    std::array<double, 10> predicted{};
    std::array<int, 10> recalled{};
    int passes = 0;
    double loss = 0;
    for (const ReviewEvent &e : events) {
        // Exposures, new words and same-day answers are skipped.
        if (!e.isAnswer() || !e.retrievability || !e.elapsedDays || *e.elapsedDays <= 0)
            continue;
        // Keeping r away from 0 and 1 keeps both logarithms finite.
        const double r = std::clamp(*e.retrievability, 1e-7, 1 - 1e-7);
        const bool pass = e.grade > 1;
        // A prediction of 0.95 lands in bin 9, and so does one just below 1; the clamp also
        // catches rounding at the edges.
        const size_t bin = static_cast<size_t>(std::clamp(static_cast<int>(r * 10), 0, 9));
        ++c.bins[bin].answers;
        predicted[bin] += r;
        recalled[bin] += pass ? 1 : 0;
        passes += pass ? 1 : 0;
        loss -= pass ? std::log(r) : std::log(1 - r);
        ++c.answers;
    }
    // With nothing counted, every figure stays zero instead of dividing by zero.
    if (c.answers == 0)
        return c;
    double squares = 0;
    for (size_t k = 0; k < c.bins.size(); ++k) {
        Calibration::Bin &b = c.bins[k];
        if (b.answers == 0)
            continue;
        b.meanPredicted = predicted[k] / b.answers;
        b.recalled = static_cast<double>(recalled[k]) / b.answers;
        // A bin of 20 answers predicting 0.85 on average and recalling 0.80 adds 20 · 0.0025 =
        // 0.05.
        squares += b.answers * (b.meanPredicted - b.recalled) * (b.meanPredicted - b.recalled);
    }
    c.logLoss = loss / c.answers;
    c.rmse = std::sqrt(squares / c.answers);
    c.retention = static_cast<double>(passes) / c.answers;
    return c;
}

std::map<int, std::array<int, 4>> answersPerDay(const std::vector<ReviewEvent> &events, const DayClock &clock)
{
    std::map<int, std::array<int, 4>> days;
    for (const ReviewEvent &e : events) {
        // Exposures and grades outside 1..4 are not counted.
        if (e.isAnswer() && e.grade >= 1 && e.grade <= 4)
            ++days[clock.day(e.time)][static_cast<size_t>(e.grade - 1)];
    }
    return days;
}

std::vector<int> dueForecast(const CardBook &cards, int today, int days)
{
    std::vector<int> counts(static_cast<size_t>(std::max(0, days)), 0);
    if (counts.empty())
        return counts;
    for (const CardState &c : cards.cards()) {
        if (c.isNew())
            continue;
        // A card due 3 days ago counts toward today; with days = 30, a card due at today + 30
        // falls outside and is dropped.
        const int offset = std::max(0, c.dueDay - today);
        if (offset < days)
            ++counts[static_cast<size_t>(offset)];
    }
    return counts;
}

std::vector<int> stabilityBuckets(const CardBook &cards, const std::vector<double> &upperBounds)
{
    std::vector<int> counts(upperBounds.size() + 1, 0);
    for (const CardState &c : cards.cards()) {
        if (c.isNew())
            continue;
        // With bounds {1, 7, 30}, a stability of exactly 7 goes to bucket 2 and 45 goes to bucket
        // 3.
        const auto it = std::upper_bound(upperBounds.begin(), upperBounds.end(), c.memory->stability);
        ++counts[static_cast<size_t>(it - upperBounds.begin())];
    }
    return counts;
}

} // namespace tarvel::srs
