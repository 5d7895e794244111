// Tests of the block arithmetic: on every vector target, division gives the bits of the
// division itself (hard cases near the midpoints between two quotients, every width of a block's
// end, zeros, subnormals, infinities and NaNs, divisors at and past the lanes' bounds), and the
// largest magnitude is the plain maximum.
#include "synth/BlockArithmetic.h"

#include "support/EveryVectorTarget.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// Bit for bit, every NaN counting as the same.
bool sameValue(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) ||
           std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();
constexpr double SUBNORMAL = 0x1p-1060;

// Divisors: random significands, significands of all ones and just above one, powers of two,
// the lanes' bounds and beyond them, negative ones.
std::vector<double> divisors(std::mt19937_64& random) {
    std::vector<double> result = {1.0,     3.0,    -0.7,  0x1p-100,  0x1p100, 0x1p-101,
                                  0x1p101, 1e-300, 1e300, SUBNORMAL, 0.1};
    for (int32_t k = 0; k < 60; ++k) {
        const int exponent = static_cast<int>(random() % 41) - 20;
        result.push_back(std::ldexp(1.0 + static_cast<double>(random() >> 12) * 0x1p-52, exponent));
        result.push_back(
            std::ldexp(2.0 - 0x1p-52 * static_cast<double>(1 + random() % 4), exponent));
        result.push_back(std::ldexp(1.0 + 0x1p-52 * static_cast<double>(random() % 8), exponent));
    }
    return result;
}

// Dividends for one divisor: mostly below it in magnitude, as samples below their peak are; a
// quarter of them make the exact quotient lie a hair from the midpoint between two doubles,
// where rounding is hardest; and the special values.
std::vector<double> dividends(double divisor, size_t count, std::mt19937_64& random) {
    const auto unit = [&] { return static_cast<double>(random() >> 11) * 0x1p-53; };
    std::vector<double> result = {0.0,       -0.0,    SUBNORMAL, -SUBNORMAL, 0x1p-800, -0x1p-800,
                                  0x1p-801,  0x1p800, 0x1p801,   1e308,      INF,      -INF,
                                  NAN_VALUE, divisor, -divisor,  1.0};
    while (result.size() < count) {
        if (result.size() % 4 == 0) {
            const double quotient = unit();
            const double midpoint = quotient + (std::nextafter(quotient, 2.0) - quotient) / 2;
            result.push_back(std::nextafter(midpoint * divisor, (random() & 1) != 0 ? INF : -INF));
        } else {
            result.push_back((2 * unit() - 1) * divisor * (result.size() % 7 == 0 ? 1e-3 : 1.0));
        }
    }
    return result;
}

TEST(BlockArithmeticTest, DivisionGivesTheBitsOfTheDivisionItself) {
    onEveryVectorTarget([] {
        std::mt19937_64 random(1);
        for (const double divisor : divisors(random)) {
            // Lengths that end a block at every lane and one long run.
            for (const size_t length :
                 {size_t{1}, size_t{3}, size_t{7}, size_t{9}, size_t{17}, size_t{20000}}) {
                const std::vector<double> input =
                    dividends(divisor, std::max<size_t>(length, 16), random);
                std::vector<double> values(input.begin(),
                                           input.begin() + static_cast<std::ptrdiff_t>(length));
                divideAll(values, divisor);
                for (size_t i = 0; i < length; ++i) {
                    ASSERT_TRUE(sameValue(values[i], input[i] / divisor))
                        << std::hexfloat << input[i] << " / " << divisor << " gave " << values[i]
                        << ", not " << input[i] / divisor;
                }
            }
        }
    });
}

TEST(BlockArithmeticTest, LargestMagnitudeIsThePlainMaximum) {
    onEveryVectorTarget([] {
        std::mt19937_64 random(2);
        for (size_t length = 0; length <= 40; ++length) {
            std::vector<double> values(length);
            double expected = 0.0;
            for (size_t i = 0; i < length; ++i) {
                values[i] = static_cast<double>(static_cast<int64_t>(random() % 2001) - 1000) / 7;
                if (i % 11 == 5) {
                    values[i] = NAN_VALUE;
                } else if (i % 13 == 3) {
                    values[i] = -0.0;
                }
                if (!std::isnan(values[i])) {
                    expected = std::max(expected, std::abs(values[i]));
                }
            }
            EXPECT_TRUE(sameValue(largestMagnitude(values), expected)) << length << " values";
        }
    });
}

} // namespace

} // namespace yammle
