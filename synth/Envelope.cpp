// The segment's bell-shaped envelope: a Gaussian laid over the segment.
#include "synth/Envelope.h"

#include <cmath>

namespace {
constexpr double SQRT_TWO_PI = 2.5066282746310002;
}

void applyEnvelope(std::span<double> samples, int32_t envelopeWidth) {
    const auto lastIndex = static_cast<int64_t>(samples.size()) - 1;
    const double scale = 10.0 / static_cast<double>(lastIndex - 1);
    const int64_t centre = (lastIndex - 1) / 2;
    const double variance = envelopeWidth / 10.0;
    // The height cancels in the normalisation that follows, but it is part of the result.
    const double height = 1.0 / (std::sqrt(variance) * SQRT_TWO_PI);
    for (int64_t i = 0; i <= lastIndex; ++i) {
        const double x = scale * static_cast<double>(i - centre);
        double& sample = samples[static_cast<size_t>(i)];
        sample = height * std::exp(-(x * x) / (2.0 * variance)) * sample;
    }
}
