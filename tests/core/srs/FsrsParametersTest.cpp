/*
 * Checks how FsrsParameters turns a list of weights, or its text form, into a full set of 21
 * weights. A 21-weight vector is kept as it is. The 19-weight FSRS-5 list and its first 17 weights
 * are filled out with fixed values, and the 17-weight case also remaps w4 to w6. Other lengths and
 * non-finite values are refused, and out-of-range weights are clamped. Some tests pass the result
 * to FsrsModel, so the conversion is checked through the curve and the initial difficulty it
 * produces.
 */
#include "core/srs/FsrsModel.h"
#include "core/srs/FsrsParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tarvel::srs;

namespace {

// FSRS-5's defaults as fsrs-rs shipped them before FSRS-6.
const std::vector<double> kFsrs5 = {0.40255, 1.18385, 3.173,  15.69105, 7.1949, 0.5345, 1.4604,
                                    0.0046,  1.54575, 0.1192, 1.01925,  1.9395, 0.11,   0.29605,
                                    2.2698,  0.2315,  2.9898, 0.51655,  0.6621};

TEST(FsrsParameters, TwentyOneWeightsAreTakenAsTheyAre)
{
    // The defaults already hold 21 weights, so converting them to a vector and back must give an
    // equal set.
    const auto p = FsrsParameters::fromVector(FsrsParameters::defaults().toVector());
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, FsrsParameters::defaults());
}

TEST(FsrsParameters, FsrsFiveGainsFixedDecayAndNoShortTermExponent)
{
    const auto p = FsrsParameters::fromVector(kFsrs5);
    ASSERT_TRUE(p);
    // The two weights FSRS-5 lacks are filled in as w19 = 0 and w20 = 0.5, and the given weights
    // stay untouched.
    EXPECT_EQ(p->w[19], 0.0);
    EXPECT_EQ(p->w[20], 0.5);
    EXPECT_EQ(p->w[0], kFsrs5[0]);
    // FSRS-5's curve: R = (1 + 19/81 · t/S)^-0.5.
    const FsrsModel model(*p);
    // At t = 30 and S = 10, t/S is 3. At t = S the curve gives (100/81)^-0.5 = 0.9 exactly.
    EXPECT_NEAR(model.retrievability(30, 10), std::pow(1 + 19.0 / 81 * 3, -0.5), 1e-12);
    EXPECT_NEAR(model.retrievability(10, 10), 0.9, 1e-12);
}

TEST(FsrsParameters, FsrsFourPointFiveMapsInitialDifficulty)
{
    // Under the old linear form, w4 = 5 and w5 = 1 give D0(Again) = 5 + 2·1 = 7 and D0(Easy) = 5 −
    // 1 = 4, which the asserts below expect.
    std::vector<double> v(kFsrs5.begin(), kFsrs5.begin() + 17);
    v[4] = 5.0;
    v[5] = 1.0;
    v[6] = 1.0;
    const auto p = FsrsParameters::fromVector(v);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->w[4], 7.0);
    EXPECT_DOUBLE_EQ(p->w[5], std::log(4.0) / 3);
    EXPECT_DOUBLE_EQ(p->w[6], 1.5);
    // Weights the 17-weight form lacks are filled with fixed values; w17 and w20 are checked here.
    EXPECT_EQ(p->w[17], 0.0);
    EXPECT_EQ(p->w[20], 0.5);
    // The old linear D0(G) = w4 - (G-3)·w5 is kept at Again and Easy.
    const FsrsModel model(*p);
    EXPECT_NEAR(model.initial(Grade::Again).difficulty, 7.0, 1e-12);
    EXPECT_NEAR(model.initial(Grade::Easy).difficulty, 4.0, 1e-12);
}

TEST(FsrsParameters, OtherLengthsAndNonNumbersAreRefused)
{
    std::vector<double> v = FsrsParameters::defaults().toVector();
    // Lengths of 0, 4, 18 and 20 are all refused, and the streamed n names the failing length.
    for (const size_t n : {size_t(0), size_t(4), size_t(18), size_t(20)})
        EXPECT_FALSE(FsrsParameters::fromVector(std::vector<double>(v.begin(), v.begin() + long(n)))) << n;
    std::vector<double> longer = v;
    longer.resize(35, 0.1); // a later model's vector
    EXPECT_FALSE(FsrsParameters::fromVector(longer));
    // One non-finite weight, NaN or infinity, is enough to refuse the whole vector.
    v[7] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(FsrsParameters::fromVector(v));
    v[7] = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(FsrsParameters::fromVector(v));
}

TEST(FsrsParameters, WeightsOutsideTheirRangesAreClamped)
{
    std::vector<double> v = FsrsParameters::defaults().toVector();
    v[0] = -3;     // a stability cannot be negative
    v[20] = 5;     // decay
    v[16] = 0.2;   // an easy bonus below 1 would make Easy worse than Good
    const auto p = FsrsParameters::fromVector(v);
    ASSERT_TRUE(p);
    // Each weight is clamped to its bound: w0 to 0.001, w20 to 0.8 and w16 to 1.0.
    EXPECT_EQ(p->w[0], 0.001);
    EXPECT_EQ(p->w[20], 0.8);
    EXPECT_EQ(p->w[16], 1.0);
}

TEST(FsrsParameters, TextRoundTripsExactly)
{
    FsrsParameters p = FsrsParameters::defaults();
    // One third has no short decimal form, so exact equality after the round trip shows that the
    // text keeps full precision.
    p.w[3] = 1.0 / 3;
    const auto back = FsrsParameters::fromText(p.toText());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, p);
    // A leading space and commas with or without a following space still parse to 19 values.
    EXPECT_TRUE(FsrsParameters::fromText(QStringLiteral(" 0.4, 1.2,3.1,15.7,7.2,0.53,1.46,0.0046,1.55,0.12,1.02,"
                                                        "1.94,0.11,0.3,2.27,0.23,2.99,0.52,0.66")));
    // A value that is not a number, or empty text, refuses the whole text.
    EXPECT_FALSE(FsrsParameters::fromText(QStringLiteral("0.4,x")));
    EXPECT_FALSE(FsrsParameters::fromText(QString()));
}

} // namespace
