// Samples as the whole steps of an integer sample format, rounded as a PCM file holds them.
// clang-format off
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "audio/SampleQuantization.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
// clang-format on
#include <algorithm>
#include <cstdint>
#include <hwy/highway.h>
#include <span>

// The loop, vectorised for each target: its conversions to integers take whole vectors.
HWY_BEFORE_NAMESPACE();
namespace yammle::HWY_NAMESPACE {

// Adding and taking away 1.5 × 2^52 rounds a double of magnitude below 2^51 to a whole number
// in the current rounding mode (to nearest, ties to even), exactly as lrint does, in a loop the
// compiler can vectorise.
constexpr double ROUNDING_SHIFTER = 6755399441055744.0;

// The loop of quantizeSamples.
template <typename Integer>
HWY_INLINE int32_t quantizeLoop(std::span<const double> samples, double fullScale,
                                Integer* integers) {
    const double toIntegers = sizeof(Integer) == 2 ? 1.0 : 2147483648.0 / fullScale;
    int32_t clipped = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double limited = std::max(-1.0, std::min(samples[i], 1.0));
        clipped += limited != samples[i] ? 1 : 0;
        const double steps = std::min(limited * fullScale, fullScale - 1.0);
        const double rounded = (steps + ROUNDING_SHIFTER) - ROUNDING_SHIFTER;
        integers[i] = static_cast<Integer>(rounded * toIntegers);
    }
    return clipped;
}

int32_t QuantizeToWords(std::span<const double> samples, double fullScale, int16_t* integers) {
    return quantizeLoop(samples, fullScale, integers);
}

int32_t QuantizeToInts(std::span<const double> samples, double fullScale, int32_t* integers) {
    return quantizeLoop(samples, fullScale, integers);
}

} // namespace yammle::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "audio/SampleQuantization.h"
#include "core/VectorDispatch.h"

namespace yammle {

YAMMLE_EXPORT(QuantizeToWords);
YAMMLE_EXPORT(QuantizeToInts);

int32_t quantizeSamples(std::span<const double> samples, double fullScale, int16_t* integers) {
    return YAMMLE_DISPATCH(QuantizeToWords)(samples, fullScale, integers);
}

int32_t quantizeSamples(std::span<const double> samples, double fullScale, int32_t* integers) {
    return YAMMLE_DISPATCH(QuantizeToInts)(samples, fullScale, integers);
}

} // namespace yammle
#endif
