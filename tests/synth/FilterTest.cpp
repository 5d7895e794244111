// Tests of the Filter effect: its first outputs, its cutoff limit, its response to a constant,
// and runs filtered side by side on every vector target.
#include "synth/Filter.h"

#include "support/EveryVectorTarget.h"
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

// Runs filtered side by side are each what the filter gives alone, in pairs and in eight lanes
// (where the processor has them), whichever run is longer, with lanes left idle and runs that
// end inside a block, whatever their modes.
TEST(FilterTest, RunsSideBySideOnEveryTargetAreEachTheRunFilteredAloneOnTheBaseline) {
    const FilterParameters parameters[] = {
        {FilterMode::LowPass, 200, 0.9},    {FilterMode::BandPass, 7349, 1.0},
        {FilterMode::BandPass, 3000, 0.3},  {FilterMode::LowPass, 125, 0.01},
        {FilterMode::BandPass, 100, 0.5},   {FilterMode::LowPass, 350, 1.0},
        {FilterMode::BandPass, 6000, 0.05},
    };
    // Three groups of eight: runs of like length, which the lanes take; runs of unlike length
    // (the empty one among them), which go in pairs; and five runs that leave lanes idle.
    const size_t lengths[] = {5000, 4999, 4000, 4000, 4100, 3001, 4500, 4800, 17,  9000, 1,
                              0,    64,   65,   130,  7777, 1000, 999,  998,  900, 1001};
    std::vector<std::vector<double>> alone;
    std::vector<FilterParameters> filters;
    for (size_t k = 0; k < std::size(lengths); ++k) {
        std::vector<double> run(lengths[k]);
        for (size_t i = 0; i < run.size(); ++i) {
            run[i] = std::sin((0.05 + 0.07 * static_cast<double>(k)) * static_cast<double>(i));
        }
        alone.push_back(run);
        filters.push_back(parameters[k % std::size(parameters)]);
    }
    // The reference: each run alone on the baseline processor's one lane.
    forceVectorTarget(runnableVectorTargets().back());
    std::vector<std::vector<double>> expected = alone;
    for (size_t k = 0; k < expected.size(); ++k) {
        applyFilter(expected[k], filters[k]);
    }
    forceVectorTarget(0);
    onEveryVectorTarget([&] {
        for (const size_t sideBySide : {size_t{1}, size_t{2}, size_t{4}, size_t{8}}) {
            SCOPED_TRACE(testing::Message() << sideBySide << " side by side");
            std::vector<std::vector<double>> together = alone;
            std::vector<FilterJob> jobs;
            for (size_t k = 0; k < together.size(); ++k) {
                jobs.push_back({together[k], filters[k]});
            }
            applyFilters(jobs, sideBySide);
            for (size_t k = 0; k < together.size(); ++k) {
                SCOPED_TRACE(testing::Message() << lengths[k] << " samples");
                EXPECT_EQ(together[k], expected[k]);
            }
        }
    });
}

} // namespace

} // namespace yammle
