// Peak normalisation of a segment.
#include "synth/Normalize.h"

#include "synth/BlockArithmetic.h"

namespace yammle {

void normalizeSegment(std::span<double> samples) {
    const double peak = largestMagnitude(samples);
    if (peak > 0.0) {
        divideAll(samples, peak);
    }
}

} // namespace yammle
