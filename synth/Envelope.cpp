// The segment's bell-shaped envelope: a Gaussian laid over the segment.
#include "synth/Envelope.h"

#include "core/ProcessorFeatures.h"
#include "synth/BlockArithmetic.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace yammle {

namespace {
constexpr double SQRT_TWO_PI = 2.5066282746310002;

// 0, 1, 2, … as doubles: first + STEPS[i] is the index first + i exactly (indices stay far below
// 2^53), in a loop the compiler vectorises without converting integers.
constexpr std::array<double, VECTOR_BLOCK_SIZE> STEPS = [] {
    std::array<double, VECTOR_BLOCK_SIZE> steps{};
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i] = static_cast<double>(i);
    }
    return steps;
}();

[[gnu::always_inline]] inline void envelopeLoops(std::span<double> samples, int32_t envelopeWidth,
                                                 MathPath path) {
    const auto lastIndex = static_cast<int64_t>(samples.size()) - 1;
    const double scale = 10.0 / static_cast<double>(lastIndex - 1);
    const int64_t centre = (lastIndex - 1) / 2;
    const double variance = envelopeWidth / 10.0;
    // The height cancels in the normalisation that follows, but it is part of the result.
    const double height = 1.0 / (std::sqrt(variance) * SQRT_TWO_PI);
    // The bell is symmetric about the centre: x at centre + k is exactly −x at centre − k, so
    // one exponential serves both samples. The exponentials are taken a block at a time.
    std::array<double, VECTOR_BLOCK_SIZE> gains{};
    double* const middle = samples.data() + centre;
    const int64_t halfLength = lastIndex - centre + 1;
    for (int64_t first = 0; first < halfLength; first += VECTOR_BLOCK_SIZE) {
        const auto count =
            static_cast<size_t>(std::min<int64_t>(VECTOR_BLOCK_SIZE, halfLength - first));
        const std::span<double> exponents(gains.data(), count);
        const auto firstStep = static_cast<double>(first);
        for (size_t i = 0; i < count; ++i) {
            const double x = scale * (firstStep + STEPS[i]);
            exponents[i] = -(x * x);
        }
        divideAll(exponents, 2.0 * variance);
        expsInPlace(exponents, path);
        // The samples from the centre on, then their mirror images before it (k from 1 to the
        // centre).
        double* const after = middle + first;
        for (size_t i = 0; i < count; ++i) {
            after[i] *= height * gains[i];
        }
        const size_t skipped = first == 0 ? 1 : 0;
        const auto mirrored = static_cast<size_t>(
            std::clamp<int64_t>(centre - first + 1, 0, static_cast<int64_t>(count)));
        double* const before = middle - first;
        for (size_t i = skipped; i < mirrored; ++i) {
            *(before - i) *= height * gains[i];
        }
    }
}

#if defined(__x86_64__)
// The same loops built for AVX2 and AVX-512 too, four and eight samples at a time.
__attribute__((target("avx2"))) void envelopeAvx2(std::span<double> samples, int32_t envelopeWidth,
                                                  MathPath path) {
    envelopeLoops(samples, envelopeWidth, path);
}
__attribute__((target("avx512f"))) void envelopeAvx512(std::span<double> samples,
                                                       int32_t envelopeWidth, MathPath path) {
    envelopeLoops(samples, envelopeWidth, path);
}
#endif
} // namespace

void applyEnvelope(std::span<double> samples, int32_t envelopeWidth, MathPath path) {
#if defined(__x86_64__)
    if (processorHasEightLanes()) {
        envelopeAvx512(samples, envelopeWidth, path);
        return;
    }
    if (processorHasFourLanes()) {
        envelopeAvx2(samples, envelopeWidth, path);
        return;
    }
#endif
    envelopeLoops(samples, envelopeWidth, path);
}

} // namespace yammle
