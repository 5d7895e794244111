// Keeping resampled sound within ±1: band-limited resampling overshoots a little where a sound
// touches full scale, and the samples beyond it would be clipped in a file or a sound device.
#pragma once

#include "audio/Loudness.h"
#include "audio/SampleSource.h"

#include <cstdint>
#include <optional>

namespace yammle {

// The peak a lowered sound is brought to, a hair under full scale.
inline constexpr double CLIP_FREE_PEAK = 0.999;

// The gain that keeps samples whose largest magnitude is peak within ±1: 1 when they are
// already, else the gain that brings the peak to CLIP_FREE_PEAK.
[[nodiscard]] double clipFreeGain(double peak);

// clipFreeGain of the samples pass hands over; nothing when the pass failed.
[[nodiscard]] std::optional<double> findClipFreeGain(const SoundPass& pass);

// The largest magnitude among the count samples of source resampled from fromRateHz to toRateHz,
// which it reads to the end; nothing when the converter cannot start.
[[nodiscard]] std::optional<double> resampledPeak(SampleSource& source, int64_t count,
                                                  int32_t fromRateHz, int32_t toRateHz);

} // namespace yammle
