#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace tarvel::srs {

// The 21 weights of the FSRS-6 memory model. A stored vector's length tells
// the model version it was fitted for: 21 is FSRS-6; 19 (FSRS-5) and 17
// (FSRS-4.5) are converted on reading the way fsrs-rs and ts-fsrs convert
// them (FSRS-5 gains a zero short-term stability exponent and the fixed decay
// 0.5, FSRS-4.5's linear initial difficulty is mapped onto the exponential
// one), so a learner's older fit keeps predicting as it did. Any other length
// is refused: a later model (FSRS-7 has about 35 weights) cannot be run by
// this one.
struct FsrsParameters {
    static constexpr int kCount = 21;
    std::array<double, kCount> w{};

    static FsrsParameters defaults();

    // The weights of a stored vector: converted from 17 or 19 weights, each
    // clamped to the range the model is defined on. Empty when the length is
    // not 17, 19 or 21 or a weight is not a finite number.
    static std::optional<FsrsParameters> fromVector(const std::vector<double> &weights);
    // The same from text: numbers separated by commas (blanks allowed).
    static std::optional<FsrsParameters> fromText(const QString &text);
    // The 21 weights separated by commas, shortest exact form.
    QString toText() const;

    std::vector<double> toVector() const { return {w.begin(), w.end()}; }

    // The ranges the optimiser keeps each weight in (fsrs-rs's clipper, with
    // same-day answers on).
    static double lowerBound(int index);
    static double upperBound(int index);
    // Every weight clamped into its range.
    FsrsParameters clamped() const;

    double decay() const { return w[20]; }

    friend bool operator==(const FsrsParameters &, const FsrsParameters &) = default;
};

} // namespace tarvel::srs
