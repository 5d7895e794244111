// Tests of the bell envelope and of peak normalisation.
#include "synth/Envelope.h"

#include "synth/Normalize.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// L = 101: scale 0.1 and centre 50, so x runs from −5 to +5.1.
TEST(EnvelopeTest, EndsRelativeToCentreFollowTheWidth) {
    struct Case {
        int32_t envelopeWidth;
        double firstRatio;
        double lastRatio;
    };
    const Case cases[] = {
        {35, std::exp(-25.0 / 7.0), std::exp(-26.01 / 7.0)},   // about 0.02812 and 0.02434
        {65, std::exp(-25.0 / 13.0), std::exp(-26.01 / 13.0)}, // about 0.146 and 0.135
        {3, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.envelopeWidth);
        std::vector<double> samples(102, 1.0);
        applyEnvelope(samples, c.envelopeWidth);
        const double centre = samples[50];
        EXPECT_DOUBLE_EQ(
            centre, 1.0 / (std::sqrt(c.envelopeWidth / 10.0) * std::sqrt(2 * std::numbers::pi)));
        EXPECT_NEAR(samples.front() / centre, c.firstRatio, 1e-12);
        EXPECT_NEAR(samples.back() / centre, c.lastRatio, 1e-12);
        if (c.envelopeWidth == 3) {
            EXPECT_LT(samples.front() / centre, 1e-18);
            EXPECT_LT(samples.back() / centre, 1e-18);
        }
    }
}

TEST(EnvelopeTest, CentreRoundsDownForAnOddSpan) {
    // L = 100: the centre is 99 / 2 rounded down, sample 49, where the bell peaks
    // and about which it is symmetric.
    std::vector<double> samples(101, 1.0);
    applyEnvelope(samples, 35);
    EXPECT_EQ(std::max_element(samples.begin(), samples.end()) - samples.begin(), 49);
    EXPECT_EQ(samples[48], samples[50]);
}

TEST(NormalizeTest, PeakBecomesExactlyOneAndSilenceStays) {
    std::vector<double> samples = {0.3, -2.5, 1.25, 0.0};
    normalizeSegment(samples);
    EXPECT_EQ(samples, (std::vector<double>{0.3 / 2.5, -1.0, 0.5, 0.0}));

    std::vector<double> silence(5, 0.0);
    normalizeSegment(silence);
    EXPECT_EQ(silence, std::vector<double>(5, 0.0));
}

} // namespace

} // namespace yammle
