// Samples as the whole steps of an integer sample format, rounded as a PCM file holds them.
#pragma once

#include <cstdint>
#include <span>

namespace yammle {

// Limits each sample to ±1, scales it to fullScale steps (at most fullScale - 1) and rounds it
// to the nearest step, ties to even: 16-bit integers take the steps as they are, 32-bit integers
// in their high bits, the form in which libsndfile takes them for every integer format. Returns
// how many samples lay beyond ±1. The samples must be finite.
int32_t quantizeSamples(std::span<const double> samples, double fullScale, int16_t* integers);
int32_t quantizeSamples(std::span<const double> samples, double fullScale, int32_t* integers);

// The samples as a 16-bit file holds them (2^15 steps per unit).
inline constexpr double PCM16_FULL_SCALE = 32768.0;
inline int32_t quantizeToShorts(std::span<const double> samples, int16_t* integers) {
    return quantizeSamples(samples, PCM16_FULL_SCALE, integers);
}

} // namespace yammle
