// Arithmetic over whole blocks of samples that gives the same bits on every target: the largest
// magnitude, and division of every value by one divisor.
#pragma once

#include <span>

namespace yammle {

// The largest |value|, or 0 for no values; NaNs are passed over.
[[nodiscard]] double largestMagnitude(std::span<const double> values);

// values[i] = values[i] / divisor, correctly rounded as the division itself gives it (see
// ExactDivision.h for how the lanes get there by multiplying).
void divideAll(std::span<double> values, double divisor);

} // namespace yammle
