// Peak normalisation of a segment.
#include "synth/Normalize.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace yammle {

namespace {
// The largest magnitude. Four running maxima let neighbouring samples be compared
// independently; the maximum is the same in whatever order the samples are taken.
double peakMagnitude(std::span<const double> samples) {
    std::array<double, 4> peaks{};
    size_t i = 0;
    for (; i + peaks.size() <= samples.size(); i += peaks.size()) {
        for (size_t k = 0; k < peaks.size(); ++k) {
            peaks[k] = std::max(peaks[k], std::abs(samples[i + k]));
        }
    }
    for (; i < samples.size(); ++i) {
        peaks[0] = std::max(peaks[0], std::abs(samples[i]));
    }
    return std::max(std::max(peaks[0], peaks[1]), std::max(peaks[2], peaks[3]));
}
} // namespace

void normalizeSegment(std::span<double> samples) {
    const double peak = peakMagnitude(samples);
    if (peak > 0.0) {
        for (double& x : samples) {
            x = x / peak;
        }
    }
}

} // namespace yammle
