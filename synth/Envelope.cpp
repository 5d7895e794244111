// The segment's bell-shaped envelope: a Gaussian laid over the segment.
#include "synth/Envelope.h"

#include "synth/BlockArithmetic.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace yammle {

namespace {
constexpr double SQRT_TWO_PI = 2.5066282746310002;
}

void applyEnvelope(std::span<double> samples, int32_t envelopeWidth, MathPath path) {
    const auto lastIndex = static_cast<int64_t>(samples.size()) - 1;
    const double scale = 10.0 / static_cast<double>(lastIndex - 1);
    const int64_t centre = (lastIndex - 1) / 2;
    const double variance = envelopeWidth / 10.0;
    // The height cancels in the normalisation that follows, but it is part of the result.
    const double height = 1.0 / (std::sqrt(variance) * SQRT_TWO_PI);
    // The bell is symmetric about the centre: x at centre + k is exactly −x at centre − k, so
    // one exponential serves both samples. The exponentials are taken a block at a time.
    std::array<double, VECTOR_BLOCK_SIZE> gains{};
    const int64_t halfLength = lastIndex - centre + 1;
    for (int64_t first = 0; first < halfLength; first += VECTOR_BLOCK_SIZE) {
        const auto count =
            static_cast<size_t>(std::min<int64_t>(VECTOR_BLOCK_SIZE, halfLength - first));
        const std::span<double> exponents(gains.data(), count);
        for (size_t i = 0; i < count; ++i) {
            const double x = scale * static_cast<double>(first + static_cast<int64_t>(i));
            exponents[i] = -(x * x);
        }
        divideAll(exponents, 2.0 * variance);
        expsInPlace(exponents, path);
        for (size_t i = 0; i < count; ++i) {
            const int64_t k = first + static_cast<int64_t>(i);
            const double gain = height * gains[i];
            samples[static_cast<size_t>(centre + k)] *= gain;
            if (k > 0 && k <= centre) {
                samples[static_cast<size_t>(centre - k)] *= gain;
            }
        }
    }
}

} // namespace yammle
