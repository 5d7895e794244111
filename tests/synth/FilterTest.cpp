// Tests of the Filter effect: its first outputs, its cutoff limit and its response to a constant.
#include "synth/Filter.h"

#include "support/ReplayRandomSource.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

double coefficientFor(double cutoffHz) {
    return 2.0 * std::sin(4.0 * std::atan(1.0) * cutoffHz / 44100.0);
}

// The first three outputs for an impulse of 1, with every draw used.
std::vector<double> filteredImpulse(const std::vector<int32_t>& draws) {
    ReplayRandomSource random(draws);
    std::vector<double> samples = {1.0, 0.0, 0.0};
    applyFilter(samples, drawFilterParameters(random));
    EXPECT_TRUE(random.allDrawsUsed());
    return samples;
}

// Worked by hand: y0 = f² and, after the first sample, state1 = f and state2 = f².
TEST(FilterTest, LowPassFirstOutputsOfAnImpulse) {
    const std::vector<double> samples = filteredImpulse({0, 0, 0}); // 125 Hz, resonance 0.01
    const double f = coefficientFor(125.0);
    const double feedback = 0.01 + 0.01 / (1.0 - f);
    const double state1 = f + f * (-f + feedback * (f - f * f));
    const double state2 = f * f + f * (state1 - f * f);
    EXPECT_DOUBLE_EQ(samples[0], f * f);
    EXPECT_DOUBLE_EQ(samples[1], state2);
}

// The band output lags the states by a sample: y0 = 0 and y1 = state1 − state2 = f − f². The
// highest cutoff is 7349 Hz, just below one sixth of the sample rate, where 1 − f would
// vanish; at 7349 Hz it is about 0.000123.
TEST(FilterTest, BandPassFirstOutputsOfAnImpulse) {
    struct Case {
        std::vector<int32_t> draws;
        double cutoffHz;
    };
    const Case cases[] = {
        {{100, 100, 100}, 7349.0}, // the highest cutoff, resonance 1
        {{100, 99, 50}, 7277.0},   // 100 + trunc(7250 × 0.99)
        {{100, 0, 50}, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cutoffHz);
        const std::vector<double> samples = filteredImpulse(c.draws);
        const double f = coefficientFor(c.cutoffHz);
        EXPECT_EQ(samples[0], 0.0);
        EXPECT_DOUBLE_EQ(samples[1], f - f * f);
    }
    EXPECT_NEAR(1.0 - coefficientFor(7349.0), 0.000123, 1e-6);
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
        applyFilter(samples, drawFilterParameters(random));
        EXPECT_NEAR(samples.back(), c.settled, 1e-9);
    }
}

} // namespace

} // namespace yammle
