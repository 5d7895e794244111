// The Metallic effect: two cascaded feedback comb filters with random gains and delays.
// clang-format off
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "synth/Metallic.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
// clang-format on
#include <algorithm>
#include <cstddef>
#include <hwy/highway.h>

// The comb's loop, vectorised for each target.
HWY_BEFORE_NAMESPACE();
namespace yammle::HWY_NAMESPACE {

// samples[i] += gain · samples[i − delay] from i = delay on, in order: a feedback comb. A run of
// delay samples reads only samples before it, so each run is a loop without a carried
// dependence, which the compiler vectorises.
void FeedBack(double* samples, size_t count, size_t delay, double gain) {
    for (size_t start = delay; start < count; start += delay) {
        const size_t length = std::min(delay, count - start);
        const double* __restrict earlier = samples + start - delay;
        double* __restrict run = samples + start;
        for (size_t i = 0; i < length; ++i) {
            run[i] = run[i] + gain * earlier[i];
        }
    }
}

} // namespace yammle::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "core/VectorDispatch.h"
#include "synth/Metallic.h"

namespace yammle {

namespace {
constexpr int32_t LONGEST_FIRST_DELAY = 500;

YAMMLE_EXPORT(FeedBack);

void feedBack(std::span<double> samples, size_t delay, double gain) {
    YAMMLE_DISPATCH(FeedBack)(samples.data(), samples.size(), delay, gain);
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
#endif
