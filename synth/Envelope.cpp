// The segment's bell-shaped envelope: a Gaussian laid over the segment.
// clang-format off
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "synth/Envelope.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
// clang-format on
#include "synth/BlockArithmetic.h"
#include "synth/VectorMath.h"

#include <bit>
#include <cstdint>
#include <hwy/highway.h>
#include <span>

// The gains and the multiplication by them, their loops vectorised for each target.
HWY_BEFORE_NAMESPACE();
namespace yammle::HWY_NAMESPACE {

// |x| as its bits: for magnitudes that are not NaNs, the larger bits are the larger magnitude.
HWY_INLINE uint64_t magnitudeBits(double x) {
    return std::bit_cast<uint64_t>(x) & ~(uint64_t{1} << 63);
}

// The samples at the centre + k times gain k, and for k from 1 to the centre their mirror images
// at the centre − k too, in one pass over the gains; returns the largest product's magnitude as
// its bits, so that the normalisation after it need not read the samples again.
uint64_t MultiplyByGains(std::span<double> samples, std::span<const double> gains, size_t centre) {
    double* const middle = samples.data() + centre;
    uint64_t largest = 0;
    const auto multiply = [&largest](double& sample, double gain) {
        sample *= gain;
        const uint64_t bits = magnitudeBits(sample);
        largest = bits > largest ? bits : largest;
    };
    multiply(middle[0], gains[0]);
    for (size_t k = 1; k <= centre; ++k) {
        multiply(middle[k], gains[k]);
        multiply(*(middle - k), gains[k]);
    }
    for (size_t k = centre + 1; k < gains.size(); ++k) {
        multiply(middle[k], gains[k]);
    }
    return largest;
}

// Gains firstK on into gains: h·exp(−x²/(2v)) at x = scale·k, the exponentials a block at a
// time, the rest a vector at a time.
void FillGains(std::span<double> gains, size_t firstK, double scale, double variance, double height,
               MathPath path) {
    size_t k = firstK;
    forEachVectorBlock(gains, [&](std::span<double> block) {
        // Indices stay far below 2^31, and convert exactly.
        const auto first = static_cast<int32_t>(k);
        for (size_t i = 0; i < block.size(); ++i) {
            const double x = scale * static_cast<double>(first + static_cast<int32_t>(i));
            block[i] = -(x * x);
        }
        divideAll(block, 2.0 * variance);
        expsInPlace(block, path);
        for (double& gain : block) {
            gain = height * gain;
        }
        k += block.size();
    });
}

} // namespace yammle::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "core/VectorDispatch.h"
#include "synth/Envelope.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace yammle {

namespace {
constexpr double SQRT_TWO_PI = 2.5066282746310002;

// The bell over a segment: x runs from −5 at the first sample to about +5 at the last, the centre
// is sample (L − 1) / 2 rounded down (L the last index), and it is symmetric about its centre: x
// at centre + k is exactly −x at centre − k, so gain k serves both samples.
struct Bell {
    explicit Bell(size_t samples, int32_t envelopeWidth)
        : lastIndex(static_cast<int64_t>(samples) - 1),
          scale(10.0 / static_cast<double>(lastIndex - 1)), centre((lastIndex - 1) / 2),
          variance(envelopeWidth / 10.0),
          // The height cancels in the normalisation that follows, but it is part of the result.
          height(1.0 / (std::sqrt(variance) * SQRT_TWO_PI)) {}

    // Gains from the centre on, to the last sample.
    [[nodiscard]] size_t gainCount() const { return static_cast<size_t>(lastIndex - centre + 1); }

    int64_t lastIndex;
    double scale;
    int64_t centre;
    double variance;
    double height;
};

YAMMLE_EXPORT(FillGains);
YAMMLE_EXPORT(MultiplyByGains);

} // namespace

BellSpan bellSpan(size_t samples, int32_t envelopeWidth, double share) {
    const Bell bell(samples, envelopeWidth);
    // exp(−x²/(2v)) ≥ share where |x| ≤ √(2v·ln(1/share)), x being scale·k.
    const double reach = std::sqrt(2.0 * bell.variance * std::log(1.0 / share)) / bell.scale;
    const auto k = static_cast<int64_t>(std::floor(reach));
    return {std::max<int64_t>(bell.centre - k, 0), std::min(bell.centre + k, bell.lastIndex) + 1};
}

double applyEnvelope(std::span<double> samples, int32_t envelopeWidth, WaveTables& tables,
                     MathPath path) {
    const Bell bell(samples.size(), envelopeWidth);
    const WaveKey key{WaveKind::EnvelopeGain, static_cast<double>(envelopeWidth), path,
                      samples.size()};
    const std::span<const double> gains = tables.values(
        key, bell.gainCount(), [&](std::span<double> added, size_t firstIndex, double /*phase*/) {
            YAMMLE_DISPATCH(FillGains)
            (added, firstIndex, bell.scale, bell.variance, bell.height, path);
            return 0.0;
        });
    const uint64_t largest =
        YAMMLE_DISPATCH(MultiplyByGains)(samples, gains, static_cast<size_t>(bell.centre));
    // Bits above infinity's are a NaN's, which the peak passes over: the samples are searched
    // again then.
    constexpr uint64_t INFINITY_BITS = 0x7FF0000000000000;
    return largest > INFINITY_BITS ? largestMagnitude(samples) : std::bit_cast<double>(largest);
}

} // namespace yammle
#endif
