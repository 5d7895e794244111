// The Metallic effect: two cascaded feedback comb filters with random gains and delays.
#include "synth/Metallic.h"

#include "core/ProcessorFeatures.h"

#include <algorithm>
#include <cstddef>

namespace yammle {

namespace {
constexpr int32_t LONGEST_FIRST_DELAY = 500;

// samples[i] += gain · samples[i − delay] from i = delay on, in order: a feedback comb. A run of
// delay samples reads only samples before it, so each run is a loop without a carried
// dependence, which the compiler vectorises.
[[gnu::always_inline]] inline void feedBackLoop(double* samples, size_t count, size_t delay,
                                                double gain) {
    for (size_t start = delay; start < count; start += delay) {
        const size_t length = std::min(delay, count - start);
        const double* __restrict earlier = samples + start - delay;
        double* __restrict run = samples + start;
        for (size_t i = 0; i < length; ++i) {
            run[i] = run[i] + gain * earlier[i];
        }
    }
}

#if defined(__x86_64__)
// The same loop built for AVX2 and AVX-512 too, four and eight samples at a time.
__attribute__((target("avx2"))) void feedBackAvx2(double* samples, size_t count, size_t delay,
                                                  double gain) {
    feedBackLoop(samples, count, delay, gain);
}
__attribute__((target("avx512f"))) void feedBackAvx512(double* samples, size_t count, size_t delay,
                                                       double gain) {
    feedBackLoop(samples, count, delay, gain);
}
#endif

void feedBack(std::span<double> samples, size_t delay, double gain) {
#if defined(__x86_64__)
    if (processorHasEightLanes()) {
        feedBackAvx512(samples.data(), samples.size(), delay, gain);
        return;
    }
    if (processorHasFourLanes()) {
        feedBackAvx2(samples.data(), samples.size(), delay, gain);
        return;
    }
#endif
    feedBackLoop(samples.data(), samples.size(), delay, gain);
}
} // namespace

MetallicParameters drawMetallicParameters(RandomSource& random) {
    MetallicParameters parameters;
    parameters.gain1 = randomRange(random, 50, 99) / 100.0;
    parameters.gain2 = randomRange(random, 50, 99) / 100.0;
    parameters.delay1 = randomRange(random, 100, LONGEST_FIRST_DELAY);
    parameters.delay2 = randomRange(random, 400, 2500);
    return parameters;
}

void applyMetallic(std::span<double> samples, const MetallicParameters& parameters) {
    // Each comb in place, one after the other: the first comb's output replaces its input, and
    // the second reads its own earlier outputs, already back in the samples.
    const auto delay1 = static_cast<size_t>(parameters.delay1);
    const auto delay2 = static_cast<size_t>(parameters.delay2);
    feedBack(samples, delay1, parameters.gain1);
    feedBack(samples, delay2, parameters.gain2);
}

} // namespace yammle
