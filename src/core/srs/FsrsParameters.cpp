/*
 * Holds the default FSRS-6 weights and each weight's allowed range, clamps weight vectors into
 * those ranges, and converts between vectors, comma-separated text and parameters. Vectors of
 * older lengths are widened to 21 weights before clamping.
 */
#include "core/srs/FsrsParameters.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tarvel::srs {
namespace {

constexpr std::array<double, FsrsParameters::kCount> kDefaults = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542,
};

struct Range {
    double lo;
    double hi;
};
// Indexed like the weights; lowerBound and upperBound read it directly, so an index must be 0 to
// 20.
constexpr std::array<Range, FsrsParameters::kCount> kRanges = {{
    {0.001, 100}, {0.001, 100}, {0.001, 100}, {0.001, 100}, // initial stabilities
    {1, 10},       {0.001, 4},  {0.001, 4},   {0.001, 0.75}, // difficulty
    {0, 4.5},      {0, 0.8},    {0.001, 3.5},                // recall stability
    {0.001, 5},    {0.001, 0.25}, {0.001, 0.9}, {0, 4},      // post-lapse stability
    {0, 1},        {1, 6},                                   // hard penalty, easy bonus
    {0, 2},        {0, 2},      {0, 0.8},                    // same-day answers
    {0.1, 0.8},                                              // decay
}};

// FSRS-5's fixed decay, given to vectors fitted before the decay was a weight.
constexpr double kFsrs5Decay = 0.5;

} // namespace

FsrsParameters FsrsParameters::defaults()
{
    FsrsParameters p;
    p.w = kDefaults;
    return p;
}

double FsrsParameters::lowerBound(int index)
{
    return kRanges[static_cast<size_t>(index)].lo;
}

double FsrsParameters::upperBound(int index)
{
    return kRanges[static_cast<size_t>(index)].hi;
}

FsrsParameters FsrsParameters::clamped() const
{
    FsrsParameters p = *this;
    for (size_t i = 0; i < p.w.size(); ++i)
        p.w[i] = std::clamp(p.w[i], kRanges[i].lo, kRanges[i].hi);
    return p;
}

std::optional<FsrsParameters> FsrsParameters::fromVector(const std::vector<double> &weights)
{
    // Any NaN or infinite value refuses the whole vector before its length is looked at.
    for (const double v : weights) {
        if (!std::isfinite(v))
            return std::nullopt;
    }
    std::vector<double> v = weights;
    switch (v.size()) {
    case 21:
        break;
    case 19:
        // FSRS-5: no S^-w19 term in same-day stability, decay fixed at 0.5.
        v.push_back(0.0);
        v.push_back(kFsrs5Decay);
        break;
    // v[4] is rewritten first because it needs the old w5, which the next line replaces. Matching
    // at Again: w4 + 2·w5 = w4' - e^0 + 1 = w4'. At Easy, w4 - w5 = w4' - e^(3w5') + 1 gives
    // e^(3w5') = 3·w5 + 1.
    case 17:
        // FSRS-4.5: D0(G) = w4 - (G-3)·w5 becomes w4' - e^(w5'(G-1)) + 1,
        // matched at Again and Easy; no same-day terms; decay 0.5.
        v[4] = v[5] * 2.0 + v[4];
        v[5] = std::log(v[5] * 3.0 + 1.0) / 3.0;
        v[6] += 0.5;
        // Appends zero for w17, w18 and w19 and then the fixed decay, making 21.
        v.insert(v.end(), {0.0, 0.0, 0.0, kFsrs5Decay});
        break;
    // Any other length, including an empty vector, is refused.
    default:
        return std::nullopt;
    }
    FsrsParameters p;
    std::copy(v.begin(), v.end(), p.w.begin());
    // Out-of-range weights are moved to their bounds rather than refused.
    return p.clamped();
}

std::optional<FsrsParameters> FsrsParameters::fromText(const QString &text)
{
    std::vector<double> v;
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString &part : parts) {
        bool ok = false;
        const double d = part.trimmed().toDouble(&ok);
        // Any part that is not a number refuses the whole text, including an empty part left by a
        // stray comma.
        if (!ok)
            return std::nullopt;
        v.push_back(d);
    }
    return fromVector(v);
}

QString FsrsParameters::toText() const
{
    QStringList parts;
    for (const double v : w)
        parts << QString::number(v, 'g', QLocale::FloatingPointShortest);
    return parts.join(QLatin1Char(','));
}

} // namespace tarvel::srs
