/*
 * Turns a review log into per-word answer histories, scores parameters by the log loss of their
 * recall predictions, and fits new ones. Model<T> restates FsrsModel's formulas over either double
 * or Dual. The same totalCrossEntropy therefore gives the plain loss for logLoss and, over Dual,
 * the loss with its gradient for fitParameters. Fitting first sets the four initial stabilities by
 * a golden-section search per first grade. With enough items it then runs Adam over all weights,
 * clamping them to their ranges after every step.
 */
#include "core/srs/FsrsOptimizer.h"

#include "core/srs/FsrsModel.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>

namespace tarvel::srs {
namespace {

constexpr int kN = FsrsParameters::kCount;

// A number with its derivatives by the 21 weights (forward-mode automatic
// differentiation): one pass over the histories gives the loss and its
// gradient.
struct Dual {
    double v = 0;
    // d[i] is the derivative by weight i; Dual(value) starts with all of them zero, as a constant.
    std::array<double, kN> d{};

    Dual() = default;
    Dual(double value) : v(value) {} // NOLINT: constants mix freely
};

Dual operator+(const Dual &a, const Dual &b)
{
    Dual r(a.v + b.v);
    for (int i = 0; i < kN; ++i)
        r.d[i] = a.d[i] + b.d[i];
    return r;
}
Dual operator-(const Dual &a, const Dual &b)
{
    Dual r(a.v - b.v);
    for (int i = 0; i < kN; ++i)
        r.d[i] = a.d[i] - b.d[i];
    return r;
}
Dual operator*(const Dual &a, const Dual &b)
{
    // Product rule; the quotient rule below divides by b squared.
    Dual r(a.v * b.v);
    for (int i = 0; i < kN; ++i)
        r.d[i] = a.d[i] * b.v + a.v * b.d[i];
    return r;
}
Dual operator/(const Dual &a, const Dual &b)
{
    Dual r(a.v / b.v);
    const double inv = 1.0 / (b.v * b.v);
    for (int i = 0; i < kN; ++i)
        r.d[i] = (a.d[i] * b.v - a.v * b.d[i]) * inv;
    return r;
}
// f(a) with f'(a.v) = slope
Dual chain(const Dual &a, double value, double slope)
{
    Dual r(value);
    for (int i = 0; i < kN; ++i)
        r.d[i] = a.d[i] * slope;
    return r;
}
Dual exp(const Dual &a)
{
    const double e = std::exp(a.v);
    return chain(a, e, e);
}
Dual log(const Dual &a)
{
    return chain(a, std::log(a.v), 1.0 / a.v);
}
// a^b for a > 0
Dual pow(const Dual &a, const Dual &b)
{
    return exp(b * log(a));
}
// Clamps pass the bound's derivative (none) or the value's.
Dual clampTo(const Dual &a, double lo, double hi)
{
    // A clamped value becomes a constant with zero derivatives, so no gradient flows back through
    // it.
    return a.v < lo ? Dual(lo) : a.v > hi ? Dual(hi) : a;
}
Dual minOf(const Dual &a, const Dual &b)
{
    // On a tie the first argument is kept, with its derivatives.
    return b.v < a.v ? b : a;
}
Dual maxOf(const Dual &a, const Dual &b)
{
    return b.v > a.v ? b : a;
}

// The same for plain numbers (the Dual overloads hide <cmath>'s).
double exp(double a)
{
    return std::exp(a);
}
double log(double a)
{
    return std::log(a);
}
double pow(double a, double b)
{
    return std::pow(a, b);
}
double clampTo(double a, double lo, double hi)
{
    return std::clamp(a, lo, hi);
}
double minOf(double a, double b)
{
    return std::min(a, b);
}
double maxOf(double a, double b)
{
    return std::max(a, b);
}

// The model of FsrsModel over any number type, for the gradient.
template <class T>
struct Model {
    // Held by reference: the weights must outlive the Model.
    const std::array<T, kN> &w;
    T decay;
    T factor;

    explicit Model(const std::array<T, kN> &weights)
        : w(weights), decay(T(0.0) - weights[20]), factor(exp(T(std::log(0.9)) / decay) - T(1.0))
    {
    }

    // Callers pass only t > 0, and s is always a state already clamped by initial or next.
    T retrievability(double t, const T &s) const { return pow(T(1.0) + factor * T(t) / s, decay); }

    T initialDifficulty(int g) const { return w[4] - exp(w[5] * T(g - 1.0)) + T(1.0); }

    void initial(int g, T &s, T &d) const
    {
        s = clampTo(w[static_cast<size_t>(g - 1)], FsrsModel::kMinStability, FsrsModel::kMaxStability);
        d = clampTo(initialDifficulty(g), FsrsModel::kMinDifficulty, FsrsModel::kMaxDifficulty);
    }

    // Updates the state; r: the recall probability before the answer (t > 0).
    void next(T &s, T &d, int t, int g, const T &r) const
    {
        T ns;
        // Same branches as FsrsModel::next: same-day, then Again (g = 1), then Hard, Good and Easy
        // with their multipliers; r is unused on a same-day answer.
        if (t <= 0) {
            T sinc = exp(w[17] * (T(g - 3.0) + w[18])) * pow(s, T(0.0) - w[19]);
            if (g >= 2)
                sinc = maxOf(sinc, T(1.0));
            ns = s * sinc;
        } else if (g == 1) {
            const T forgot = w[11] * pow(d, T(0.0) - w[12]) * (pow(s + T(1.0), w[13]) - T(1.0)) *
                             exp(w[14] * (T(1.0) - r));
            ns = minOf(forgot, s / exp(w[17] * w[18]));
        } else {
            T growth = exp(w[8]) * (T(11.0) - d) * pow(s, T(0.0) - w[9]) * (exp(w[10] * (T(1.0) - r)) - T(1.0));
            if (g == 2)
                growth = growth * w[15];
            if (g == 4)
                growth = growth * w[16];
            ns = s * (T(1.0) + growth);
        }
        const T damped = d + T(-(g - 3.0)) * w[6] * (T(10.0) - d) / T(9.0);
        const T nd = w[7] * initialDifficulty(4) + (T(1.0) - w[7]) * damped;
        s = clampTo(ns, FsrsModel::kMinStability, FsrsModel::kMaxStability);
        d = clampTo(nd, FsrsModel::kMinDifficulty, FsrsModel::kMaxDifficulty);
    }
};

// Recall predictions never quite reach 0 or 1: a wrong sure prediction
// would weigh without bound.
constexpr double kEdge = 1e-7;

template <class T>
T crossEntropy(const T &r, bool recalled)
{
    // Example: r = 1 for a forgotten word gives p = 1 - 1e-7 and a loss of -ln(1e-7) ≈ 16.1
    // instead of an infinite one.
    const T p = clampTo(r, kEdge, 1.0 - kEdge);
    return T(0.0) - (recalled ? log(p) : log(T(1.0) - p));
}

// Sum of the cross-entropies over the items.
template <class T>
T totalCrossEntropy(const std::vector<TrainingHistory> &histories, const std::array<T, kN> &w)
{
    const Model<T> m(w);
    T sum(0.0);
    for (const TrainingHistory &h : histories) {
        if (h.empty())
            continue;
        T s, d;
        // The first answer only sets the state; it has no prediction to score.
        m.initial(h.front().grade, s, d);
        for (size_t k = 1; k < h.size(); ++k) {
            // Negative gaps count as same-day answers.
            const int t = std::max(0, h[k].elapsedDays);
            T r(1.0);
            // Only later-day answers are scored, with recall meaning any grade above Again. The
            // state moves after every answer, same-day ones included.
            if (t > 0) {
                r = m.retrievability(t, s);
                sum = sum + crossEntropy(r, h[k].grade > 1);
            }
            m.next(s, d, t, h[k].grade, r);
        }
    }
    return sum;
}

// How far fitted weights spread across learners (after fsrs-rs's
// PARAMS_STDDEV): the pull towards the defaults is measured in these units.
constexpr std::array<double, kN> kSpread = {6.43, 9.66, 17.58, 27.85, 0.57, 0.28, 0.6,  0.12, 0.39, 0.18, 0.33,
                                            0.3,  0.09, 0.16,  0.57,  0.25, 1.03, 0.31, 0.32, 0.14, 0.27};

bool validGrade(int g)
{
    return g >= 1 && g <= 4;
}

// The initial stability of each first grade that fits the first later
// answers best (a search over log S), pulled towards the default.
void fitInitialStabilities(const std::vector<TrainingHistory> &histories, FsrsParameters &p, double pull)
{
    const FsrsParameters defaults = FsrsParameters::defaults();
    for (int g = 1; g <= 4; ++g) {
        std::vector<std::pair<int, bool>> firstReviews;
        for (const TrainingHistory &h : histories) {
            // Only histories that start with grade g and whose second answer came on a later day
            // inform that grade's initial stability.
            if (h.size() >= 2 && h[0].grade == g && h[1].elapsedDays > 0)
                firstReviews.emplace_back(h[1].elapsedDays, h[1].grade > 1);
        }
        // A grade with no such history keeps its weight in p.
        if (firstReviews.empty())
            continue;
        const FsrsModel model(p);
        const auto cost = [&](double logS) {
            const double s = std::exp(logS);
            double sum = 0;
            for (const auto &[t, recalled] : firstReviews)
                sum += crossEntropy(model.retrievability(t, s), recalled);
            // The pull: squared distance from the default in spread units, weighted by pull.
            const double z = (s - defaults.w[static_cast<size_t>(g - 1)]) / kSpread[static_cast<size_t>(g - 1)];
            return sum + pull * z * z;
        };
        // Searched in log space between the weight's range bounds, so both the probe points and
        // the result stay inside the range.
        double lo = std::log(FsrsParameters::lowerBound(g - 1));
        double hi = std::log(FsrsParameters::upperBound(g - 1));
        const double phi = (std::sqrt(5.0) - 1) / 2;
        double a = hi - phi * (hi - lo);
        double b = lo + phi * (hi - lo);
        double fa = cost(a);
        double fb = cost(b);
        // Each step keeps the half of the bracket with the lower cost and reuses one point, so
        // only one cost is computed per step. 80 steps shrink the width by 0.618^80 ≈ 2e-17.
        for (int i = 0; i < 80; ++i) {
            if (fa < fb) {
                hi = b;
                b = a;
                fb = fa;
                a = hi - phi * (hi - lo);
                fa = cost(a);
            } else {
                lo = a;
                a = b;
                fa = fb;
                b = lo + phi * (hi - lo);
                fb = cost(b);
            }
        }
        p.w[static_cast<size_t>(g - 1)] = std::exp((lo + hi) / 2);
    }
}

} // namespace

std::vector<TrainingHistory> trainingHistories(const std::vector<ReviewEvent> &events, const DayClock &clock)
{
    std::vector<TrainingHistory> histories;
    QHash<QString, std::pair<size_t, int>> words; // history, day of the last answer
    for (const ReviewEvent &e : events) {
        if (!e.isAnswer() || !validGrade(e.grade))
            continue;
        // Words are matched after trimming, so differently spaced copies share one history.
        const QString word = e.word.trimmed();
        if (word.isEmpty())
            continue;
        const int day = clock.day(e.time);
        auto it = words.find(word);
        if (it == words.end()) {
            it = words.insert(word, {histories.size(), day});
            histories.emplace_back();
        }
        TrainingHistory &h = histories[it->first];
        // Gaps are counted in learning days from the word's previous answer and floored at 0, so
        // an event out of time order counts as same-day.
        h.push_back({e.grade, h.empty() ? 0 : std::max(0, day - it->second)});
        it->second = day;
    }
    return histories;
}

int trainingItems(const std::vector<TrainingHistory> &histories)
{
    int n = 0;
    for (const TrainingHistory &h : histories) {
        for (size_t k = 1; k < h.size(); ++k)
            n += h[k].elapsedDays > 0 ? 1 : 0;
    }
    return n;
}

double logLoss(const std::vector<TrainingHistory> &histories, const FsrsParameters &parameters)
{
    const int n = trainingItems(histories);
    // No items gives a loss of 0 rather than a division by zero.
    return n == 0 ? 0.0 : totalCrossEntropy<double>(histories, parameters.w) / n;
}

FitResult fitParameters(const std::vector<TrainingHistory> &histories, const FsrsParameters &inUse,
                        const FitOptions &options)
{
    FitResult result;
    result.items = trainingItems(histories);
    result.fitted = inUse;
    result.logLossInUse = logLoss(histories, inUse);
    result.logLossFitted = result.logLossInUse;
    if (result.items < 8)
        return result;

    const FsrsParameters defaults = FsrsParameters::defaults();
    // Fitting starts from the defaults, not from inUse, which serves only as the fallback and as
    // the loss to beat.
    FsrsParameters p = defaults;
    fitInitialStabilities(histories, p, options.pull);
    result.scope = FitResult::Scope::InitialStability;
    // With 8 to 63 items, the other 17 weights stay at their defaults.
    if (result.items >= 64) {
        result.scope = FitResult::Scope::All;
        const double n = result.items;
        std::array<double, kN> m{}, v{};
        constexpr double beta1 = 0.9, beta2 = 0.999, eps = 1e-8;
        for (int it = 0; it < options.iterations; ++it) {
            std::array<Dual, kN> w;
            for (int i = 0; i < kN; ++i) {
                // Weight i is seeded with derivative 1 by itself, so loss.d[i] is the loss's
                // partial derivative by weight i.
                w[i] = Dual(p.w[i]);
                w[i].d[i] = 1.0;
            }
            const Dual loss = totalCrossEntropy<Dual>(histories, w);
            // Cosine-annealed step, as fsrs-rs trains.
            const double lr =
                options.learningRate * 0.5 * (1 + std::cos(M_PI * it / std::max(1, options.iterations)));
            // The step size at it = 80 of 160 is half the learning rate, falling towards 0 by the
            // end. Per weight, the gradient is that of the mean loss plus that of pull·z²/n, which
            // is pull·2z/(spread·n).
            for (int i = 0; i < kN; ++i) {
                const double z = (p.w[i] - defaults.w[i]) / kSpread[i];
                const double grad = loss.d[i] / n + options.pull * 2 * z / kSpread[i] / n;
                m[i] = beta1 * m[i] + (1 - beta1) * grad;
                v[i] = beta2 * v[i] + (1 - beta2) * grad * grad;
                // Adam's bias correction, so that early steps are not shrunk by the
                // zero-initialised moments.
                const double mh = m[i] / (1 - std::pow(beta1, it + 1));
                const double vh = v[i] / (1 - std::pow(beta2, it + 1));
                p.w[i] -= lr * mh / (std::sqrt(vh) + eps);
            }
            // Clamping after each step keeps every weight inside its range for the next pass.
            p = p.clamped();
        }
    }
    result.fitted = p.clamped();
    result.logLossFitted = logLoss(histories, result.fitted);
    // Only a strictly lower loss counts; an equal fit keeps the weights in use.
    result.better = result.logLossFitted < result.logLossInUse;
    return result;
}

} // namespace tarvel::srs
