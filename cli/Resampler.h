// Sample-rate conversion with libsamplerate's best band-limited sinc converter.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace yammle {

// The number of samples `inputCount` samples at fromRateHz last at toRateHz, rounded to nearest.
[[nodiscard]] int64_t resampledLength(int64_t inputCount, int32_t fromRateHz, int32_t toRateHz);

// Fills output with exactly resampledLength(input.size(), ...) samples (SRC_SINC_BEST_QUALITY).
// The converter works in 32-bit float. On false, error holds libsamplerate's reason.
[[nodiscard]] bool resample(std::span<const double> input, int32_t fromRateHz, int32_t toRateHz,
                            std::vector<double>& output, std::string& error);

} // namespace yammle
