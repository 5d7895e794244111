// The lane kernels of BlockArithmetic, each in a file of its own compiled for its instructions
// and called only on processors that have them.
#pragma once

#include <cstddef>

namespace yammle {

// Bounds within which the lanes divide by multiplying: the reciprocal, the quotient and the
// exact remainder a − b·q then stay normal numbers, as the method needs. Magnitudes outside them
// (zeros with their sign, subnormals, infinities, NaNs among them) are divided.
inline constexpr double SMALLEST_LANE_DIVISOR = 0x1p-100;
inline constexpr double LARGEST_LANE_DIVISOR = 0x1p100;
inline constexpr double SMALLEST_LANE_DIVIDEND = 0x1p-800;
inline constexpr double LARGEST_LANE_DIVIDEND = 0x1p800;

// AVX2 and FMA.
double largestMagnitudeFourLanes(const double* values, size_t count);
void divideAllFourLanes(double* values, size_t count, double divisor);

// AVX-512F.
double largestMagnitudeEightLanes(const double* values, size_t count);
void divideAllEightLanes(double* values, size_t count, double divisor);

} // namespace yammle
