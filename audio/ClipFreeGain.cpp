// Keeping resampled sound within ±1.
#include "audio/ClipFreeGain.h"

#include "audio/ResamplingSource.h"
#include "audio/SampleLevels.h"

#include <array>

namespace yammle {

// Finds the factor that keeps a sound within ±1, from a known peak or by metering a whole pass;
// resampledPeak measures a converted sound block by block without storing it. A peak of 1.25 gives
// 0.999 / 1.25 = 0.7992.
double clipFreeGain(double peak) {
    return peak > 1.0 ? CLIP_FREE_PEAK / peak : 1.0;
}

std::optional<double> findClipFreeGain(const SoundPass& pass) {
    SampleLevels levels;
    if (!pass([&](std::span<const double> block) {
            levels.add(block);
            return true;
        })) {
        return std::nullopt;
    }
    return clipFreeGain(levels.peak());
}

std::optional<double> resampledPeak(SampleSource& source, int64_t count, int32_t fromRateHz,
                                    int32_t toRateHz) {
    ResamplingSource resampled(source, count, fromRateHz, toRateHz);
    if (!resampled.open()) {
        return std::nullopt;
    }
    SampleLevels levels;
    std::array<double, 1024> block{};
    // A read of 0 ends the loop; a short block must not bring in leftovers from the previous read.
    while (const size_t got = resampled.read(block)) {
        levels.add(std::span<const double>(block).first(got));
    }
    return levels.peak();
}

} // namespace yammle
