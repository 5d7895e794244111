// Peak normalisation of a segment.
#pragma once

#include <span>

namespace yammle {

// Divides every sample by the largest magnitude, so that the peak becomes exactly 1. Leaves
// an all-zero segment as it is.
void normalizeSegment(std::span<double> samples);

} // namespace yammle
