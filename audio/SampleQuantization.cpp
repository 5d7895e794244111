// Samples as the whole steps of an integer sample format, rounded as a PCM file holds them.
#include "audio/SampleQuantization.h"

#include "core/ProcessorFeatures.h"

#include <algorithm>

namespace yammle {

namespace {

// Adding and taking away 1.5 × 2^52 rounds a double of magnitude below 2^51 to a whole number
// in the current rounding mode (to nearest, ties to even), exactly as lrint does, in a loop the
// compiler can vectorise.
constexpr double ROUNDING_SHIFTER = 6755399441055744.0;

// The loop of quantizeSamples.
template <typename Integer>
[[gnu::always_inline]] inline int32_t quantizeLoop(std::span<const double> samples,
                                                   double fullScale, Integer* integers) {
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

#if defined(__x86_64__)
// The same loop built for AVX2 and AVX-512 too, where its conversions to integers take whole
// vectors (with AVX-512 about twice as fast again). 16-bit integers are packed a whole 512-bit
// register at a time where AVX-512BW is there: a quarter faster again.
template <typename Integer>
__attribute__((target("avx2"))) int32_t quantizeSamplesAvx2(std::span<const double> samples,
                                                            double fullScale, Integer* integers) {
    return quantizeLoop(samples, fullScale, integers);
}
__attribute__((target("avx512f"))) int32_t
quantizeSamplesAvx512(std::span<const double> samples, double fullScale, int32_t* integers) {
    return quantizeLoop(samples, fullScale, integers);
}
__attribute__((target("avx512f,avx512bw,prefer-vector-width=512"))) int32_t
quantizeSamplesAvx512Words(std::span<const double> samples, double fullScale, int16_t* integers) {
    return quantizeLoop(samples, fullScale, integers);
}
#endif

template <typename Integer>
int32_t quantizeWith(std::span<const double> samples, double fullScale, Integer* integers) {
#if defined(__x86_64__)
    if constexpr (sizeof(Integer) == 2) {
        if (processorHasEightLanesWithWords()) {
            return quantizeSamplesAvx512Words(samples, fullScale, integers);
        }
    } else if (processorHasEightLanes()) {
        return quantizeSamplesAvx512(samples, fullScale, integers);
    }
    if (processorHasFourLanes()) {
        return quantizeSamplesAvx2(samples, fullScale, integers);
    }
#endif
    return quantizeLoop(samples, fullScale, integers);
}

} // namespace

int32_t quantizeSamples(std::span<const double> samples, double fullScale, int16_t* integers) {
    return quantizeWith(samples, fullScale, integers);
}

int32_t quantizeSamples(std::span<const double> samples, double fullScale, int32_t* integers) {
    return quantizeWith(samples, fullScale, integers);
}

} // namespace yammle
