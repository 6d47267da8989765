#pragma once

#include "core/srs/DayClock.h"
#include "core/srs/FsrsParameters.h"
#include "core/srs/ReviewEvent.h"

#include <vector>

namespace tarvel::srs {

// One answer of a word's history as the optimiser sees it.
struct TrainingReview {
    int grade = 3;       // 1–4
    int elapsedDays = 0; // since the word's previous answer; 0 for the first
};
// A word's answers in order.
using TrainingHistory = std::vector<TrainingReview>;

// The answers of a review log by word (exposures left out), days counted by
// the clock, words in the order of their first answer.
std::vector<TrainingHistory> trainingHistories(const std::vector<ReviewEvent> &events, const DayClock &clock);

// The answers a model is judged on: every answer after a word's first that
// came on a later day (same-day answers move the state but predict little:
// recall is all but certain).
int trainingItems(const std::vector<TrainingHistory> &histories);

// Mean binary cross-entropy of the parameters' recall predictions on the
// training items (recalled = any grade but Again): the log loss.
double logLoss(const std::vector<TrainingHistory> &histories, const FsrsParameters &parameters);

struct FitOptions {
    // Full-batch Adam steps after the initial stabilities are fitted.
    int iterations = 160;
    double learningRate = 0.04;
    // Weight of the pull towards the default parameters (1: fsrs-rs's).
    double pull = 1.0;
};

struct FitResult {
    enum class Scope {
        None,             // too few items: nothing fitted
        InitialStability, // w0–w3 only
        All,              // all 21 weights
    };
    Scope scope = Scope::None;
    int items = 0;
    // The fitted weights (the ones in use when nothing was fitted).
    FsrsParameters fitted;
    // Log loss on the items of the weights in use and of the fitted ones.
    double logLossInUse = 0;
    double logLossFitted = 0;
    // Whether the fitted weights predict the learner's answers better than
    // the ones in use; only then should they replace them.
    bool better = false;
};

// Fits the FSRS-6 weights to a learner's answers by maximum likelihood, from
// the defaults and pulled towards them (by the spread of fitted weights
// across many learners), every weight kept inside its range. Below 8 items
// nothing is fitted; below 64 only the initial stabilities (as fsrs-rs
// does). Slow for large logs (about a second for 5,000 items): run it on a
// worker thread.
FitResult fitParameters(const std::vector<TrainingHistory> &histories, const FsrsParameters &inUse,
                        const FitOptions &options = {});

} // namespace tarvel::srs
