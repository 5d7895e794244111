// Rounding of doubles to 8 and 10 decimal places as fixed-point formatting ("%.8f", "%.10f": the
// exact binary value rounded correctly, ties to even) gives it: the constants with which the
// chorus computes it arithmetically (ChorusLanes.cpp), and the text itself for the values within
// a hair of a 10-decimal boundary.
#pragma once

#include <cstdint>

namespace yammle {

// A value written with 10 decimals and read back in two pieces: the digits before the point as
// a signed integer ("-0" reads 0) and the ten digits after it read as the fraction
// 0.dddddddddd, i.e. the double nearest to that decimal.
struct TenDecimalSplit {
    int64_t wholePart = 0;
    double fraction = 0.0;
};

// The split from formatted text, for the rare values within a hair of a boundary.
[[nodiscard]] TenDecimalSplit splitAtTenDecimalsByText(double value);

namespace decimal_rounding {
// The double nearest to half a unit in the 8th decimal lies just above 0.000000005 (by about
// 1e-25), and no double lies between the two; so for a double d, d < 0.000000005 exactly when
// d < HALF_EIGHTH_DECIMAL, and the comparison is exact.
inline constexpr double HALF_EIGHTH_DECIMAL = 5e-9;
// The scaled fraction below carries a rounding error of at most 2^-20 (about 1e-6); anything
// that far from a half is settled by the text.
inline constexpr double TEN_DECIMAL_HAIR = 1e-5;
inline constexpr double TEN_DECIMAL_SCALE = 1e10;
inline constexpr int64_t TEN_DECIMAL_UNITS = 10'000'000'000;
} // namespace decimal_rounding

} // namespace yammle
