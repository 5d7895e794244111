// Rounding of doubles to 8 and 10 decimal places, computed arithmetically but giving exactly
// what fixed-point formatting ("%.8f", "%.10f": the exact binary value rounded correctly, ties
// to even) gives; values within a hair of a rounding boundary are decided by that text itself.
#pragma once

#include <cmath>
#include <cstdint>

// A value written with 10 decimals and read back in two pieces: the digits before the point as
// a signed integer ("-0" reads 0) and the ten digits after it read as the fraction
// 0.dddddddddd, i.e. the double nearest to that decimal.
struct TenDecimalSplit {
    int64_t wholePart = 0;
    double fraction = 0.0;
};

// The same answers from formatted text, for the rare values near a boundary.
[[nodiscard]] bool isWholeAtEightDecimalsByText(double value);
[[nodiscard]] TenDecimalSplit splitAtTenDecimalsByText(double value);

namespace decimal_rounding {
// Half a unit in the 8th decimal. The double is within 1e-24 of 0.000000005, so a distance
// farther than EIGHT_DECIMAL_HAIR from it is on the same side of both.
inline constexpr double HALF_EIGHTH_DECIMAL = 5e-9;
inline constexpr double EIGHT_DECIMAL_HAIR = 1e-20;
// The scaled fraction below carries a rounding error of at most 2^-20 (about 1e-6); anything
// that far from a half is settled by the text.
inline constexpr double TEN_DECIMAL_HAIR = 1e-5;
inline constexpr double TEN_DECIMAL_SCALE = 1e10;
inline constexpr int64_t TEN_DECIMAL_UNITS = 10'000'000'000;
} // namespace decimal_rounding

// True when value written with 8 decimals ends in ".00000000" (a tiny negative value prints as
// -0.00000000 and counts too). Valid for |value| < 2^63.
[[nodiscard]] inline bool isWholeAtEightDecimals(double value) {
    using namespace decimal_rounding;
    // Both differences are exact: value minus its truncation, and 1 minus a number in [0, 1).
    const double beyondWhole = std::fabs(value - static_cast<double>(static_cast<int64_t>(value)));
    const double distance = beyondWhole < 0.5 ? beyondWhole : 1.0 - beyondWhole;
    if (std::fabs(distance - HALF_EIGHTH_DECIMAL) < EIGHT_DECIMAL_HAIR) {
        return isWholeAtEightDecimalsByText(value);
    }
    return distance < HALF_EIGHTH_DECIMAL;
}

// The split of value written with 10 decimals. Valid for |value| < 2^63.
[[nodiscard]] inline TenDecimalSplit splitAtTenDecimals(double value) {
    using namespace decimal_rounding;
    // Negative values print as a minus sign and the digits of the magnitude.
    const double magnitude = std::fabs(value);
    int64_t whole = static_cast<int64_t>(magnitude);
    const double fraction = magnitude - static_cast<double>(whole); // exact
    const double scaled = fraction * TEN_DECIMAL_SCALE;
    int64_t units = static_cast<int64_t>(scaled);
    const double remainder = scaled - static_cast<double>(units); // exact
    if (std::fabs(remainder - 0.5) < TEN_DECIMAL_HAIR) {
        return splitAtTenDecimalsByText(value);
    }
    if (remainder > 0.5) {
        ++units;
    }
    if (units == TEN_DECIMAL_UNITS) {
        ++whole;
        units = 0;
    }
    // units and 10^10 are exact doubles, so the quotient is the double nearest to the decimal
    // 0.dddddddddd, just as reading that text gives.
    return {value < 0.0 ? -whole : whole, static_cast<double>(units) / TEN_DECIMAL_SCALE};
}
