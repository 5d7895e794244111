// The Chorus effect: its delays, the named samples around the start of the sweep, echoes of an
// impulse, and whole segments and hard read positions against a reference that formats every
// read position as text.
#include "synth/Chorus.h"

#include "ChorusTextReference.h"
#include "support/EveryVectorTarget.h"
#include "synth/ChorusDelays.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

std::vector<double> noise(size_t count, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> level(-1.0, 1.0);
    std::vector<double> samples(count);
    for (double& sample : samples) {
        sample = level(random);
    }
    return samples;
}

TEST(ChorusDelays, NamedCases) {
    struct Case {
        double baseDelayMs;
        double depthPercent;
        ChorusDelays expected;
    };
    const Case cases[] = {
        {5, 5, {221, 232, 226}},      // 220.5 up to 221; centre 226.5 to even 226
        {10, 10, {441, 485, 463}},    // centre exactly 463
        {25, 25, {1103, 1378, 1240}}, // 1102.5 up, 1378.125 down; centre 1240.5 to even
        {90, 90, {3969, 7541, 5755}}, // the longest delays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.baseDelayMs << " ms, " << c.depthPercent << " %");
        const ChorusDelays delays = deriveChorusDelays(c.baseDelayMs, c.depthPercent);
        EXPECT_EQ(delays.minDelay, c.expected.minDelay);
        EXPECT_EQ(delays.maxDelay, c.expected.maxDelay);
        EXPECT_EQ(delays.startIndex, c.expected.startIndex);
    }
}

TEST(ChorusDelays, MatchWholeNumberFormulasForEveryDrawnPair) {
    for (int32_t baseDelayMs = 5; baseDelayMs <= 90; ++baseDelayMs) {
        for (int32_t depthPercent = 5; depthPercent <= 90; ++depthPercent) {
            const int32_t minDelay = (441 * baseDelayMs + 5) / 10;
            const int32_t maxDelay = (441 * baseDelayMs * (100 + depthPercent) + 500) / 1000;
            const int32_t sum = minDelay + maxDelay;
            // Half to even: an odd sum's half rounds to whichever neighbour is even.
            const int32_t startIndex = sum / 2 + (sum % 2 != 0 && (sum / 2) % 2 != 0 ? 1 : 0);
            const ChorusDelays delays = deriveChorusDelays(baseDelayMs, depthPercent);
            ASSERT_EQ(delays.minDelay, minDelay) << baseDelayMs << " ms, " << depthPercent << " %";
            ASSERT_EQ(delays.maxDelay, maxDelay) << baseDelayMs << " ms, " << depthPercent << " %";
            ASSERT_EQ(delays.startIndex, startIndex)
                << baseDelayMs << " ms, " << depthPercent << " %";
        }
    }
}

TEST(Chorus, SegmentEndingBeforeTheSweepIsOnlyHalved) {
    WaveTables tables;
    // startIndex is 226 at 5 ms and 5 %: samples 0 to 225 get no delayed copy.
    const std::vector<double> input = noise(226, 1);
    std::vector<double> samples = input;
    applyChorus(samples, {5, 5, 9.0, 100}, tables);
    for (size_t i = 0; i < input.size(); ++i) {
        ASSERT_EQ(samples[i], input[i] / 2) << "sample " << i;
    }
}

TEST(Chorus, FirstSweptSampleReadsTheCentreDelay) {
    WaveTables tables;
    const std::vector<double> x = noise(2000, 2);
    {
        // Centre 226.5 at index 226: position -0.5 reads halfway between x[0] and x[1].
        std::vector<double> samples = x;
        applyChorus(samples, {5, 5, 0.5, 100}, tables);
        EXPECT_EQ(samples[225], x[225] / 2);
        EXPECT_DOUBLE_EQ(samples[226], (x[226] + (0.5 * x[0] + 0.5 * x[1])) / 2);
    }
    {
        // Centre 463 at index 463: position exactly 0 reads x[0].
        std::vector<double> samples = x;
        applyChorus(samples, {10, 10, 0.5, 100}, tables);
        EXPECT_EQ(samples[462], x[462] / 2);
        EXPECT_EQ(samples[463], (x[463] + x[0]) / 2);
    }
}

TEST(Chorus, ImpulseWithoutSweepEchoesAtTheCentreDelay) {
    WaveTables tables;
    // With rateHz 0 the delay stays at the centre: the comb's echo of an impulse lands there,
    // split over two samples when the centre is a whole number and a half.
    struct Case {
        double baseDelayMs;
        double depthPercent;
        double wetPercent;
        std::vector<std::pair<size_t, double>> echoes; // offset from the impulse, level
    };
    const Case cases[] = {
        {10, 10, 100, {{463, 0.5}}},
        {10, 10, 50, {{463, 0.25}}},
        {5, 5, 100, {{226, 0.25}, {227, 0.25}}},
    };
    constexpr size_t IMPULSE_INDEX = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.baseDelayMs << " ms, " << c.depthPercent << " %, "
                                        << c.wetPercent << " % wet");
        std::vector<double> samples(2000, 0.0);
        samples[IMPULSE_INDEX] = 1.0;
        applyChorus(samples, {c.baseDelayMs, c.depthPercent, 0.0, c.wetPercent}, tables);
        std::vector<double> expected(samples.size(), 0.0);
        expected[IMPULSE_INDEX] = 0.5;
        for (const auto& [offset, level] : c.echoes) {
            expected[IMPULSE_INDEX + offset] = level;
        }
        EXPECT_EQ(samples, expected);
    }
}

TEST(Chorus, MatchesTextReferenceBitForBit) {
    onEveryVectorTarget([&] {
        WaveTables tables;
        struct Case {
            int32_t baseDelayMs;
            int32_t depthPercent;
            double rateHz;
            size_t length;
        };
        const Case cases[] = {
            {90, 90, 9.0, 60000}, // the widest, fastest sweep: long runs of negative positions
            {5, 90, 9.0, 30000},  {90, 5, 9.0, 30000},
            {5, 5, 0.5, 30000},   {25, 25, 2.5, 44100}, // the default chorus amount at its top
            {37, 61, 4.2, 44100}, {63, 18, 7.7, 20000},
        };
        uint64_t seed = 10;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.baseDelayMs << " ms, " << c.depthPercent << " %, "
                                            << c.rateHz << " Hz");
            const std::vector<double> input = noise(c.length, seed++);
            const std::vector<double> expected =
                chorus_reference::chorusByText(input, c.baseDelayMs, c.depthPercent, c.rateHz, 100);
            std::vector<double> samples = input;
            applyChorus(samples,
                        {static_cast<double>(c.baseDelayMs), static_cast<double>(c.depthPercent),
                         c.rateHz, 100},
                        tables);
            for (size_t i = 0; i < samples.size(); ++i) {
                ASSERT_EQ(std::bit_cast<uint64_t>(samples[i]), std::bit_cast<uint64_t>(expected[i]))
                    << "sample " << i << ": " << samples[i] << " vs " << expected[i];
            }
        }
    });
}

// The mix alone, with sweeps chosen to put the read positions at and around the hard places:
// halves of the tenth and eighth decimal, fractions a hair from 0 and 1, and negative positions.
// Such positions are few in whole segments; the lanes must hand the ones only text decides to
// the one-at-a-time loop, and read the rest as it does.
TEST(Chorus, MixReadsHardPositionsAsTheText) {
    onEveryVectorTarget([&] {
        const char* const fractions[] = {"12345678905", "99999999995", "00000000005", "000000005",
                                         "99999999950", "5",           "00000000049", "4999999999"};
        const std::vector<double> input = noise(5000, 99);
        constexpr long long FIRST = 400;
        std::vector<double> positions;
        for (int whole = -3; whole < 150; ++whole) {
            for (const char* digits : fractions) {
                std::string text = whole < 0 ? "-" : "";
                text.append(std::to_string(std::abs(whole))).append(".").append(digits);
                double position = std::strtod(text.c_str(), nullptr);
                for (int step = 0; step < 3; ++step) {
                    positions.push_back(position);
                    position = std::nextafter(position, INFINITY);
                }
            }
        }
        ASSERT_LT(FIRST + static_cast<long long>(positions.size()), 5000);
        // With delays from −1 to 1 the delay is the sweep itself: (−1 + 1 + 2·sweep) / 2.
        std::vector<double> sweeps(positions.size());
        for (size_t k = 0; k < positions.size(); ++k) {
            sweeps[k] = static_cast<double>(FIRST + static_cast<long long>(k)) - positions[k];
        }
        std::vector<double> output(input.size(), 0.0);
        const size_t end = FIRST + positions.size();
        mixChorus({input.data(), output.data(), end, sweeps.data(), FIRST, -1.0, 1.0, 1.0}, FIRST);
        for (size_t i = FIRST; i < end; ++i) {
            const double expected = chorus_reference::mixedByText(input, static_cast<long long>(i),
                                                                  sweeps[i - FIRST], 1.0);
            ASSERT_EQ(std::bit_cast<uint64_t>(output[i]), std::bit_cast<uint64_t>(expected))
                << std::setprecision(17) << "sample " << i << ", position "
                << static_cast<double>(i) - sweeps[i - FIRST] << ": " << output[i] << " vs "
                << expected;
        }
    });
}

} // namespace

} // namespace yammle
