// Loops over blocks of doubles in AVX2 (four lanes, with FMA) or AVX-512 (eight lanes)
// registers: a SLEEF function applied to every value, the largest magnitude, and division by one
// divisor. Each width lives in a file of its own compiled for its instructions, and is called
// only on processors that have them.
#pragma once

#include <cstddef>

namespace yammle {

// Which widths this processor runs: AVX2 with FMA; AVX-512F. False off x86-64.
[[nodiscard]] bool processorHasFourLanes();
[[nodiscard]] bool processorHasEightLanes();

// values[i] = f(values[i]) for i below count, through functionOfFour, the address of a SLEEF
// function taking and giving four doubles in an AVX register (e.g. Sleef_finz_sind4_u10avx2),
// or functionOfEight, one of eight doubles in an AVX-512 register. The last values that do not
// fill the lanes go through the same function, so a value's result does not depend on where a
// block ends.
void applyFourLanes(double* values, size_t count, void* functionOfFour);
void applyEightLanes(double* values, size_t count, void* functionOfEight);

// The largest |value| (0 for none), NaNs passed over.
double largestMagnitudeFourLanes(const double* values, size_t count);
double largestMagnitudeEightLanes(const double* values, size_t count);

// values[i] = values[i] / divisor to the bit, the divisor within the bounds below: the product
// with the correctly rounded reciprocal, corrected once by its exact remainder.
void divideAllFourLanes(double* values, size_t count, double divisor);
void divideAllEightLanes(double* values, size_t count, double divisor);

// Bounds within which the lanes divide by multiplying: the reciprocal, the quotient and the
// exact remainder a − b·q then stay normal numbers, as the method needs. Magnitudes outside them
// (zeros with their sign, subnormals, infinities, NaNs among them) are divided.
inline constexpr double SMALLEST_LANE_DIVISOR = 0x1p-100;
inline constexpr double LARGEST_LANE_DIVISOR = 0x1p100;
inline constexpr double SMALLEST_LANE_DIVIDEND = 0x1p-800;
inline constexpr double LARGEST_LANE_DIVIDEND = 0x1p800;

} // namespace yammle
