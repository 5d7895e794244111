// Rounding of doubles to 8 and 10 decimal places, computed arithmetically but giving exactly
// what fixed-point formatting ("%.8f", "%.10f": the exact binary value rounded correctly, ties
// to even) gives; values within a hair of a 10-decimal boundary are decided by that text.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace yammle {

// A value written with 10 decimals and read back in two pieces: the digits before the point as
// a signed integer ("-0" reads 0) and the ten digits after it read as the fraction
// 0.dddddddddd, i.e. the double nearest to that decimal.
struct TenDecimalSplit {
    int64_t wholePart = 0;
    double fraction = 0.0;
};

// The same split from formatted text, for the rare values within a hair of a boundary.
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

// True when value written with 8 decimals ends in ".00000000" (a tiny negative value prints as
// -0.00000000 and counts too). Valid for |value| < 2^63.
[[nodiscard]] inline bool isWholeAtEightDecimals(double value) {
    // The fraction of the magnitude and its distance from 1 are exact (a distance from 1 that
    // rounds is above a half and not picked). The steps are those of splitAtTenDecimals, so a
    // caller using both computes them once; the branch-free minimum keeps loops over positions
    // free of unpredictable jumps. The text's last decimal rounds at exactly half a unit, which
    // no double's fraction can equal, so no tie arises.
    const double magnitude = std::fabs(value);
    const double fraction = magnitude - static_cast<double>(static_cast<int64_t>(magnitude));
    return std::min(fraction, 1.0 - fraction) < decimal_rounding::HALF_EIGHTH_DECIMAL;
}

// The split of value written with 10 decimals. Valid for |value| < 2^63.
[[nodiscard]] inline TenDecimalSplit splitAtTenDecimals(double value) {
    using namespace decimal_rounding;
    // Negative values print as a minus sign and the digits of the magnitude.
    const double magnitude = std::fabs(value);
    int64_t whole = static_cast<int64_t>(magnitude);
    const double fraction = magnitude - static_cast<double>(whole); // exact
    const double scaled = fraction * TEN_DECIMAL_SCALE;
    // The nearest whole number of units. Adding the half may round, and scaled is off the exact
    // decimal by the rounding of the product, but either matters only within a hair of a half,
    // where the text decides.
    int64_t units = static_cast<int64_t>(scaled + 0.5);
    if (std::fabs(scaled - static_cast<double>(units)) > 0.5 - TEN_DECIMAL_HAIR) {
        return splitAtTenDecimalsByText(value);
    }
    if (units == TEN_DECIMAL_UNITS) {
        ++whole;
        units = 0;
    }
    // units and 10^10 are exact doubles, so the quotient is the double nearest to the decimal
    // 0.dddddddddd, just as reading that text gives.
    return {value < 0.0 ? -whole : whole, static_cast<double>(units) / TEN_DECIMAL_SCALE};
}

} // namespace yammle
