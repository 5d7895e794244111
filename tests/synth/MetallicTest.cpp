// Tests of the Metallic effect: its impulse response is the convolution of two comb echo trains.
#include "synth/Metallic.h"

#include "support/EveryVectorTarget.h"
#include "support/ReplayRandomSource.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

struct MetallicCase {
    std::vector<int32_t> draws; // gain1, gain2, delay1, delay2
    double gain1, gain2;
    size_t delay1, delay2;
};

// Draws of the shortest and longest delays, and of middling ones.
const MetallicCase CASES[] = {
    {{50, 0, 1, 0}, 0.75, 0.5, 104, 400},
    {{100, 99, 100, 100}, 0.99, 0.99, 500, 2500},
    {{2, 20, 50, 30}, 0.51, 0.6, 300, 1030},
};

// y[i] = Σ gain1^k · gain2^m over all k·delay1 + m·delay2 = i.
std::vector<double> expectedImpulseResponse(const MetallicCase& c, size_t length) {
    std::vector<double> response(length, 0.0);
    for (size_t m = 0; m * c.delay2 < length; ++m) {
        for (size_t k = 0; m * c.delay2 + k * c.delay1 < length; ++k) {
            response[m * c.delay2 + k * c.delay1] += std::pow(c.gain1, static_cast<double>(k)) *
                                                     std::pow(c.gain2, static_cast<double>(m));
        }
    }
    return response;
}

TEST(MetallicTest, ImpulseComesOutAsTwoCascadedEchoTrains) {
    for (const MetallicCase& c : CASES) {
        SCOPED_TRACE(testing::Message() << "delays " << c.delay1 << ", " << c.delay2);
        ReplayRandomSource random(c.draws);
        std::vector<double> samples(6000, 0.0);
        samples[0] = 1.0;
        applyMetallic(samples, drawMetallicParameters(random));
        EXPECT_TRUE(random.allDrawsUsed());
        const std::vector<double> expected = expectedImpulseResponse(c, samples.size());
        for (size_t i = 0; i < samples.size(); ++i) {
            ASSERT_NEAR(samples[i], expected[i], 1e-12 * (1.0 + std::abs(expected[i])))
                << "sample " << i;
        }
    }
}

// The two combs as one loop over the samples, the first comb's outputs kept in a ring.
std::vector<double> metallicOneSampleAtATime(std::vector<double> samples, double gain1,
                                             double gain2, size_t delay1, size_t delay2) {
    std::vector<double> stage1History(delay1, 0.0);
    size_t historyIndex = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double stage1 =
            i >= delay1 ? samples[i] + gain1 * stage1History[historyIndex] : samples[i];
        stage1History[historyIndex] = stage1;
        historyIndex = historyIndex + 1 == delay1 ? 0 : historyIndex + 1;
        samples[i] = i >= delay2 ? stage1 + gain2 * samples[i - delay2] : stage1;
    }
    return samples;
}

// Comb by comb, a run of a delay's length at a time, gives every sample of the one loop, bit
// for bit: segments shorter than each delay, between them, and many delays long.
TEST(MetallicTest, EverySampleIsTheOneSampleLoops) {
    onEveryVectorTarget([&] {
        for (const MetallicCase& c : CASES) {
            for (const size_t length : {50U, 301U, 999U, 2600U, 30011U}) {
                SCOPED_TRACE(testing::Message()
                             << "delays " << c.delay1 << ", " << c.delay2 << ", length " << length);
                std::vector<double> samples(length);
                for (size_t i = 0; i < length; ++i) {
                    samples[i] = std::sin(0.21 * static_cast<double>(i)) * 0.9;
                }
                const std::vector<double> expected =
                    metallicOneSampleAtATime(samples, c.gain1, c.gain2, c.delay1, c.delay2);
                ReplayRandomSource random(c.draws);
                applyMetallic(samples, drawMetallicParameters(random));
                ASSERT_EQ(samples, expected);
            }
        }
    });
}

TEST(MetallicTest, SegmentShorterThanBothDelaysPassesUnchanged) {
    ReplayRandomSource random({0, 0, 0, 0});
    std::vector<double> samples(100);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = std::sin(0.3 * static_cast<double>(i)) * 1.7;
    }
    const std::vector<double> input = samples;
    applyMetallic(samples, drawMetallicParameters(random));
    EXPECT_EQ(samples, input);
}

} // namespace

} // namespace yammle
