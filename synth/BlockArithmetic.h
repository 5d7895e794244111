// Arithmetic over whole blocks of samples that gives the same bits on every processor: the
// largest magnitude, and division of every value by one divisor. Processors with AVX2 and FMA
// (or AVX-512F) take several values at a time; the choice is made once per run.
#pragma once

#include <span>

namespace yammle {

// The largest |value|, or 0 for no values; NaNs are passed over.
[[nodiscard]] double largestMagnitude(std::span<const double> values);

// values[i] = values[i] / divisor, correctly rounded as the division itself gives it. The lanes
// multiply by the reciprocal and correct the product once with its exact remainder, which for a
// correctly rounded reciprocal gives the correctly rounded quotient (Markstein's theorem); values
// and divisors where that could underflow or overflow are divided.
void divideAll(std::span<double> values, double divisor);

// The four-lane (AVX2 and FMA) kernels alone, even where eight lanes are taken; false when the
// processor or the build lacks them. For tests that compare the widths.
[[nodiscard]] bool fourLaneLargestMagnitude(std::span<const double> values, double& largest);
[[nodiscard]] bool fourLaneDivideAll(std::span<double> values, double divisor);

} // namespace yammle
