// Division of many values by one divisor with the bits of the division itself, but by
// multiplying: the product with the correctly rounded reciprocal, corrected once by its exact
// remainder, is the correctly rounded quotient (Markstein's theorem) where nothing underflows or
// overflows.
#pragma once

namespace yammle {

// Bounds within which the lanes divide by multiplying: the reciprocal, the quotient and the
// exact remainder a − b·q then stay normal numbers, as the method needs. Magnitudes outside them
// (zeros with their sign, subnormals, infinities, NaNs among them) are divided.
inline constexpr double SMALLEST_LANE_DIVISOR = 0x1p-100;
inline constexpr double LARGEST_LANE_DIVISOR = 0x1p100;
inline constexpr double SMALLEST_LANE_DIVIDEND = 0x1p-800;
inline constexpr double LARGEST_LANE_DIVIDEND = 0x1p800;

// Whether a divisor lies within the bounds.
[[nodiscard]] inline bool divisorInLaneBounds(double divisor) {
    const double magnitude = divisor < 0.0 ? -divisor : divisor;
    return magnitude >= SMALLEST_LANE_DIVISOR && magnitude <= LARGEST_LANE_DIVISOR;
}

} // namespace yammle
