// Tests of the Wobble tremolo: its starting gain, its rate and its phase wrap.
#include "synth/Wobble.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

TEST(WobbleTest, FirstSampleIsHalved) {
    std::vector<double> samples = {0.8, 0.8};
    WaveTables tables;
    applyWobble(samples, {23}, tables);
    EXPECT_EQ(samples[0], 0.4);
}

// Gains at known points of the cycle: a rate of 10 gives 1 Hz, a rate of 30 gives 9 Hz, whose
// period is 4900 samples; the last rows lie in the second cycle, after the phase has wrapped.
TEST(WobbleTest, GainFollowsTheRateSquared) {
    struct Case {
        int32_t wobbleRate;
        size_t index;
        double gain;
    };
    const Case cases[] = {
        {10, 11025, 0.1}, {10, 22050, 0.5}, {10, 33075, 0.9}, {30, 1225, 0.1},
        {30, 3675, 0.9},  {30, 4900, 0.5},  {30, 6125, 0.1},  {30, 8575, 0.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.wobbleRate << " index " << c.index);
        std::vector<double> samples(c.index + 1, 1.0);
        WaveTables tables;
        applyWobble(samples, {c.wobbleRate}, tables);
        EXPECT_NEAR(samples[c.index], c.gain, 1e-9);
    }
}

TEST(WobbleTest, GainStaysBetweenTenthAndNineTenths) {
    std::vector<double> samples(44100, 1.0);
    WaveTables tables;
    applyWobble(samples, {80}, tables);
    const auto [lowest, highest] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_GE(*lowest, 0.1 - 1e-12);
    EXPECT_LE(*highest, 0.9 + 1e-12);
    EXPECT_NEAR(*lowest, 0.1, 1e-6);
    EXPECT_NEAR(*highest, 0.9, 1e-6);
}

} // namespace

} // namespace yammle
