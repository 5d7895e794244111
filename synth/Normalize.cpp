// Peak normalisation of a segment.
#include "synth/Normalize.h"

#include "synth/BlockArithmetic.h"

namespace yammle {

void normalizeSegment(std::span<double> samples) {
    normalizeSegment(samples, largestMagnitude(samples));
}

void normalizeSegment(std::span<double> samples, double peak) {
    if (peak > 0.0) {
        divideAll(samples, peak);
    }
}

} // namespace yammle
