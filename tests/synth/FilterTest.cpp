// Tests of the Filter effect: its first outputs, its cutoff limit, its response to a constant,
// and two runs filtered at once.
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

// Two runs filtered at once are each what the filter gives alone, whichever is longer and
// whatever their modes.
TEST(FilterTest, TwoRunsAtOnceAreEachTheRunFilteredAlone) {
    const FilterParameters lowPass{FilterMode::LowPass, 200, 0.9};
    const FilterParameters bandPass{FilterMode::BandPass, 7349, 1.0};
    const FilterParameters gentle{FilterMode::BandPass, 3000, 0.3};
    struct Case {
        FilterParameters first, second;
        size_t firstLength, secondLength;
    };
    const Case cases[] = {
        {lowPass, bandPass, 5000, 3001},
        {bandPass, gentle, 17, 9000},
        {gentle, lowPass, 4000, 4000},
        {lowPass, lowPass, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstLength << " and " << c.secondLength);
        std::vector<double> first(c.firstLength);
        std::vector<double> second(c.secondLength);
        for (size_t i = 0; i < first.size(); ++i) {
            first[i] = std::sin(0.05 * static_cast<double>(i));
        }
        for (size_t i = 0; i < second.size(); ++i) {
            second[i] = std::cos(0.31 * static_cast<double>(i)) * 0.7;
        }
        std::vector<double> firstAlone = first;
        std::vector<double> secondAlone = second;
        applyFilter(firstAlone, c.first);
        applyFilter(secondAlone, c.second);
        applyFilters(first, c.first, second, c.second);
        EXPECT_EQ(first, firstAlone);
        EXPECT_EQ(second, secondAlone);
    }
}

} // namespace

} // namespace yammle
