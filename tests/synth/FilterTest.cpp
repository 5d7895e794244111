// Tests of the Filter effect: its first outputs, its cutoff limit and its response to a constant.
#include "synth/Filter.h"

#include "support/ReplayRandomSource.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

double coefficientFor(double cutoffHz) {
    return 2.0 * std::sin(4.0 * std::atan(1.0) * cutoffHz / 44100.0);
}

// An impulse of 1 worked through two samples by hand. Low-pass: y0 = f², and after the first
// sample state1 = f, state2 = f². Band-pass: y0 = 0 and y1 = state1 − state2 = f − f².
TEST(FilterTest, FirstOutputsOfAnImpulse) {
    {
        SCOPED_TRACE("low-pass at 125 Hz, resonance 0.01");
        ReplayRandomSource random({0, 0, 0});
        std::vector<double> samples = {1.0, 0.0, 0.0};
        applyFilter(samples, random);
        EXPECT_TRUE(random.allDrawsUsed());
        const double f = coefficientFor(125.0);
        const double feedback = 0.01 + 0.01 / (1.0 - f);
        const double state1 = f + f * (-f + feedback * (f - f * f));
        const double state2 = f * f + f * (state1 - f * f);
        EXPECT_DOUBLE_EQ(samples[0], f * f);
        EXPECT_DOUBLE_EQ(samples[1], state2);
    }
    {
        // The highest band-pass cutoff is 7349 Hz, just below one sixth of the sample rate,
        // where 1 − f would vanish; at 7349 Hz it is about 0.000123.
        SCOPED_TRACE("band-pass at the highest cutoff, resonance 1");
        ReplayRandomSource random({100, 100, 100});
        std::vector<double> samples = {1.0, 0.0, 0.0};
        applyFilter(samples, random);
        EXPECT_TRUE(random.allDrawsUsed());
        const double f = coefficientFor(7349.0);
        EXPECT_EQ(samples[0], 0.0);
        EXPECT_DOUBLE_EQ(samples[1], f - f * f);
        EXPECT_NEAR(1.0 - f, 0.000123, 1e-6);
    }
}

TEST(FilterTest, BandPassCutoffDrawSpansUpToTheLimit) {
    // r = 99 gives 100 + trunc(7250 × 0.99) = 7277 Hz.
    ReplayRandomSource random({100, 99, 50});
    std::vector<double> samples = {1.0, 0.0};
    applyFilter(samples, random);
    const double f = coefficientFor(7277.0);
    EXPECT_DOUBLE_EQ(samples[1], f - f * f);
}

TEST(FilterTest, ConstantInputSettlesThroughLowPassAndVanishesThroughBandPass) {
    struct Case {
        std::vector<int32_t> draws;
        double settled;
    };
    const Case cases[] = {{{0, 100, 50}, 1.0}, {{100, 0, 50}, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draws[0] == 0 ? "low-pass" : "band-pass");
        ReplayRandomSource random(c.draws);
        std::vector<double> samples(44100, 1.0);
        applyFilter(samples, random);
        EXPECT_NEAR(samples.back(), c.settled, 1e-9);
    }
}

} // namespace
