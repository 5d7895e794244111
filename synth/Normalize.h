// Peak normalisation of a segment.
#pragma once

#include <span>

namespace yammle {

// Divides every sample by the largest magnitude, so that the peak becomes exactly 1. Leaves
// an all-zero segment as it is.
void normalizeSegment(std::span<double> samples);

// The same for samples whose largest magnitude is already known to be peak.
void normalizeSegment(std::span<double> samples, double peak);

} // namespace yammle
