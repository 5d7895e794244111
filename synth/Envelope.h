// The segment's bell-shaped envelope: a Gaussian laid over the segment.
#pragma once

#include "synth/VectorMath.h"
#include "synth/WaveTables.h"

#include <cstdint>
#include <span>

namespace yammle {

// Multiplies the segment (at least 3 samples) by the normal density with variance
// envelopeWidth / 10 over x from −5 at the first sample to about +5 at the last; the centre
// is sample (L − 1) / 2 rounded down, L being the last index. A wider envelopeWidth gives a
// flatter bell. path says how the exponentials are evaluated. The gains are kept in tables for
// later segments of the same length, width and path. Returns the largest magnitude of the
// enveloped samples, NaNs passed over, as largestMagnitude would find it.
double applyEnvelope(std::span<double> samples, int32_t envelopeWidth, WaveTables& tables,
                     MathPath path = chosenMathPath());

// Where the bell over a segment of `samples` samples is at least `share` (0 < share <= 1) of its
// height: the samples [first, end).
struct BellSpan {
    int64_t first = 0;
    int64_t end = 0;
};
[[nodiscard]] BellSpan bellSpan(size_t samples, int32_t envelopeWidth, double share);

} // namespace yammle
