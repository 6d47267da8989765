#pragma once

#include "core/srs/CardBook.h"
#include "core/srs/ReviewEvent.h"

#include <array>
#include <map>
#include <vector>

namespace tarvel::srs {

// Figures for a statistics page, from a book's review history (as logged:
// each answer's recall probability was predicted before its outcome was
// known) and its cards.

// How well logged predictions matched the answers that followed: answers
// on a later day than the word's previous one (recalled: any grade but
// Again).
struct Calibration {
    struct Bin {
        int answers = 0;
        double meanPredicted = 0; // mean predicted recall
        double recalled = 0;      // share recalled
    };
    // Predicted recall in tenths: bin k holds [k/10, (k+1)/10).
    std::array<Bin, 10> bins{};
    int answers = 0;
    double logLoss = 0;
    // Root mean square of (predicted - recalled) over the bins, weighted by
    // their answers.
    double rmse = 0;
    // Share recalled of all of them ("true retention", to set beside the
    // desired retention).
    double retention = 0;
};
Calibration calibration(const std::vector<ReviewEvent> &events);

// Answers by learning day and grade (index 0: Again … 3: Easy).
std::map<int, std::array<int, 4>> answersPerDay(const std::vector<ReviewEvent> &events, const DayClock &clock);

// Answered words coming due on each of the days from today on: index 0 is
// today (with every overdue word), the last index today + days - 1.
std::vector<int> dueForecast(const CardBook &cards, int today, int days = 30);

// Answered words by stability: bucket k counts stabilities below
// upperBounds[k] (days, ascending) and not below the bound before it; one
// more bucket counts the rest.
std::vector<int> stabilityBuckets(const CardBook &cards, const std::vector<double> &upperBounds);

} // namespace tarvel::srs
