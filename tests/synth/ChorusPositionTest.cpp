// Read positions of the chorus: its mix, on every vector target, against the positions formatted
// as text, bit for bit, and the whole-position and interpolation rules on named positions.
#include "ChorusTextReference.h"
#include "support/EveryVectorTarget.h"
#include "synth/Chorus.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// Read positions range over about -8000 to +360000 (an 8 s segment less the longest delay).
constexpr double LOWEST_POSITION = -8000.0;
constexpr double HIGHEST_POSITION = 360000.0;

double parse(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

// value and its neighbours up to three steps away on either side.
void addWithNeighbours(std::vector<double>& positions, double value) {
    positions.push_back(value);
    double below = value;
    double above = value;
    for (int step = 0; step < 3; ++step) {
        below = std::nextafter(below, -INFINITY);
        above = std::nextafter(above, INFINITY);
        positions.push_back(below);
        positions.push_back(above);
    }
}

// Decimal text with the given digits after the point and a whole part inside the range.
std::string decimalText(std::mt19937_64& random, const std::string& digits) {
    std::uniform_int_distribution<int64_t> wholes(-8000, 360000);
    const int64_t whole = wholes(random);
    // A negative position between -1 and 0 is written "-0.ddd".
    std::string text = whole == 0 && (random() & 1) != 0 ? "-" : "";
    text.append(std::to_string(whole)).append(".").append(digits);
    return text;
}

std::string randomDigits(std::mt19937_64& random, int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) {
        digits += static_cast<char>('0' + random() % 10);
    }
    return digits;
}

std::vector<double> adversarialPositions(std::mt19937_64& random) {
    std::vector<double> positions;
    for (int i = 0; i < 40000; ++i) {
        // A 5 in the 9th decimal sits on the 8-decimal boundary, one in the 11th on the
        // 10-decimal boundary; the nines round up into the whole part.
        addWithNeighbours(positions, parse(decimalText(random, randomDigits(random, 8) + "5")));
        addWithNeighbours(positions, parse(decimalText(random, randomDigits(random, 10) + "5")));
        addWithNeighbours(positions, parse(decimalText(random, "000000005")));
        addWithNeighbours(positions, parse(decimalText(random, "999999995")));
        addWithNeighbours(positions, parse(decimalText(random, "99999999995")));
        addWithNeighbours(positions, parse(decimalText(random, "00000000005")));
        addWithNeighbours(positions, parse(decimalText(random, randomDigits(random, 10))));
        addWithNeighbours(positions, parse(decimalText(random, "0")));
    }
    // Exact binary ties: odd multiples of 5^8 / 2^9 end in a 5 at the 9th decimal, odd
    // multiples of 5^10 / 2^11 in a 5 at the 11th.
    for (const double tieStep : {390625.0 / 512, 9765625.0 / 2048}) {
        for (double tie = tieStep; tie < HIGHEST_POSITION; tie += 2 * tieStep) {
            addWithNeighbours(positions, tie);
            if (tie < -LOWEST_POSITION) {
                addWithNeighbours(positions, -tie);
            }
        }
    }
    // Tiny magnitudes, including those that print as -0 and the boundaries themselves.
    for (const double tiny : {0.0, 1e-300, 4.9e-324, 1e-12, 4.9e-11, 5e-11, 5.1e-11, 1e-10, 4.9e-9,
                              5e-9, 5.1e-9, 1e-8, 0.5, 1.0}) {
        addWithNeighbours(positions, tiny);
        addWithNeighbours(positions, -tiny);
    }
    return positions;
}

std::vector<double> randomPositions(std::mt19937_64& random) {
    std::vector<double> positions;
    std::uniform_real_distribution<double> anywhere(LOWEST_POSITION, HIGHEST_POSITION);
    std::uniform_real_distribution<double> nearZero(-2.0, 2.0);
    for (int i = 0; i < 1'500'000; ++i) {
        positions.push_back(anywhere(random));
    }
    for (int i = 0; i < 200'000; ++i) {
        positions.push_back(nearZero(random));
    }
    return positions;
}

std::string describe(double position) {
    char text[96];
    std::snprintf(text, sizeof text, "position %a (%.17g)", position, position);
    return text;
}

// Where the chorus reads position: the index and the delay (positive, as every chorus delay is)
// whose difference is position exactly, or nearly so for positive positions below 2.
struct Reading {
    size_t index;
    double delay;
};
Reading readingAt(double position) {
    if (position < 0.0) {
        return {0, -position};
    }
    const auto index = static_cast<size_t>(std::ceil(position)) + 1;
    return {index, static_cast<double>(index) - position};
}

// The chorus's mix at the reading's index, the sample read from its delay; with delays from −1 to
// 1 the delay is the sweep itself: (−1 + 1 + 2·sweep) / 2.
double mixAt(std::span<const double> samples, Reading reading) {
    // Only the sample at the index is written; the buffer is kept for the next reading.
    static std::vector<double> output;
    output.resize(std::max(output.size(), reading.index + 1));
    mixChorus({samples.data(), output.data(), reading.index + 1, &reading.delay, reading.index,
               -1.0, 1.0, 1.0},
              reading.index);
    return output[reading.index];
}

// Compares the chorus's mix at every position with the text method's; stops reporting after a
// few mismatches.
void expectSameAsText(const std::vector<double>& positions) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> level(-1.0, 1.0);
    std::vector<double> samples(static_cast<size_t>(HIGHEST_POSITION) + 3);
    for (double& sample : samples) {
        sample = level(random);
    }
    std::vector<double> expected;
    for (const double position : positions) {
        const Reading reading = readingAt(position);
        expected.push_back(chorus_reference::mixedByText(
            samples, static_cast<long long>(reading.index), reading.delay, 1.0));
    }
    onEveryVectorTarget([&] {
        int mismatches = 0;
        for (size_t k = 0; k < positions.size(); ++k) {
            const double mixed = mixAt(samples, readingAt(positions[k]));
            if (std::bit_cast<uint64_t>(mixed) != std::bit_cast<uint64_t>(expected[k])) {
                ADD_FAILURE() << describe(positions[k]) << ": " << mixed << " vs " << expected[k];
                if (++mismatches == 10) {
                    return;
                }
            }
        }
    });
}

TEST(DecimalRounding, MatchesFormattedTextOnAdversarialPositions) {
    std::mt19937_64 random(2024);
    expectSameAsText(adversarialPositions(random));
}

TEST(DecimalRounding, MatchesFormattedTextOnRandomPositions) {
    std::mt19937_64 random(1990);
    expectSameAsText(randomPositions(random));
}

// Samples whose interpolations are easy to tell apart.
std::vector<double> rampSamples(size_t count = 40) {
    std::vector<double> samples(count);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 1.0 + static_cast<double>(i * i % 1009);
    }
    return samples;
}

TEST(DecimalRounding, ExactTiesAtTheTenthDecimalGoToEven) {
    // Each of these ends in a 5 at the 11th decimal, exactly.
    struct Case {
        double position;
        size_t first;
        double weight;
    };
    const Case cases[] = {
        {4768.37158203125, 4768, 0.3715820312},
        {14305.11474609375, 14305, 0.1147460938},
        {-14305.11474609375, 0, 0.1147460938},
    };
    const std::vector<double> x = rampSamples(15000);
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.position));
        const Reading reading = readingAt(c.position);
        const double read = x[c.first] * (1 - c.weight) + x[c.first + 1] * c.weight;
        EXPECT_EQ(mixAt(x, reading), (x[reading.index] + read) / 2);
    }
}

TEST(ChorusRead, NamedPositionsInterpolate) {
    const std::vector<double> x = rampSamples();
    struct Case {
        double position;
        double expected;
    };
    const Case cases[] = {
        {12.25, 0.75 * x[12] + 0.25 * x[13]},
        {-3.25, 0.75 * x[0] + 0.25 * x[1]},
        {-0.5, 0.5 * x[0] + 0.5 * x[1]},
        {0.5, 0.5 * x[0] + 0.5 * x[1]},
        {0.0, x[0]},
        {-1e-12, x[0]},         // prints as -0.0000000000
        {7.99999999996, x[8]},  // rounds up into the whole part
        {-2.99999999996, x[0]}, // -3.0000000000: clamped, no fraction left
        {20.00000002000004, x[20] * (1 - 2e-8) + x[21] * 2e-8}, // below the 10th decimal
        {20.00000002006, x[20] * (1 - 2.01e-8) + x[21] * 2.01e-8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.position));
        const Reading reading = readingAt(c.position);
        EXPECT_DOUBLE_EQ(mixAt(x, reading), (x[reading.index] + c.expected) / 2);
    }
}

TEST(ChorusRead, WholePositionsReadFromTheDelayNotThePosition) {
    const std::vector<double> x = rampSamples();
    struct Case {
        int64_t index;
        double delay;
        double expected;
    };
    const Case cases[] = {
        // Position 10.0000000001 is whole at 8 decimals, but ⌊delay⌋ is 19: index 11.
        {30, 20.0 - 1e-10, x[11]},
        // Position 9.9999999999: ⌊delay⌋ is 20, index 10.
        {30, 20.0 + 1e-10, x[10]},
        // Position -1e-9 prints as -0.00000000: index 30 - 30.
        {30, 30.000000001, x[0]},
        // Position -1.9999999999 prints as -2.00000000: index -1 reads index 0.
        {30, 31.9999999999, x[0]},
        // Position 10.25 is not whole: interpolated.
        {30, 19.75, 0.75 * x[10] + 0.25 * x[11]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(static_cast<double>(c.index) - c.delay));
        EXPECT_DOUBLE_EQ(mixAt(x, {static_cast<size_t>(c.index), c.delay}),
                         (x[static_cast<size_t>(c.index)] + c.expected) / 2);
    }
}

} // namespace

} // namespace yammle
