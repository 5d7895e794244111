// Sample-rate conversion with libsamplerate's best band-limited sinc converter.
#pragma once

#include "audio/RateConverter.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace yammle {

// The number of samples `inputCount` samples at fromRateHz last at toRateHz, rounded to nearest.
[[nodiscard]] int64_t resampledLength(int64_t inputCount, int32_t fromRateHz, int32_t toRateHz);

using ResampledBlockHandler = std::function<bool(std::span<const double>)>;

// Converts a run of samples fed in blocks, handing out exactly resampledLength(count of samples
// fed, ...) samples (SRC_SINC_BEST_QUALITY) as they are made, so that a long run needs little
// memory, even one whose length is known only at its end. The converter works in 32-bit float.
class StreamingResampler {
  public:
    StreamingResampler(int32_t fromRateHz, int32_t toRateHz);

    // On false (here and below), error() holds libsamplerate's reason, or the handler refused.
    [[nodiscard]] bool open();
    [[nodiscard]] bool feed(std::span<const double> input, const ResampledBlockHandler& onOutput);
    // Flushes the converter's filter, then cuts or pads with silence to the exact length.
    [[nodiscard]] bool finish(const ResampledBlockHandler& onOutput);

    [[nodiscard]] const std::string& error() const { return lastError; }

  private:
    bool convert(bool endOfInput, const ResampledBlockHandler& onOutput);
    bool handOut(size_t count, const ResampledBlockHandler& onOutput);

    int32_t fromRateHz;
    int32_t toRateHz;
    int64_t fedCount = 0;
    // Known once the input has ended; until then the converter's output, which lags behind its
    // input by half its filter's length, cannot reach it.
    int64_t expectedCount = std::numeric_limits<int64_t>::max();
    int64_t handedOut = 0;
    RateConverter converter;
    std::vector<float> inputFloats;
    std::vector<float> outputFloats;
    std::vector<double> outputBlock;
    std::string lastError;
};

// Fills output with exactly resampledLength(input.size(), ...) samples, all at once.
[[nodiscard]] bool resample(std::span<const double> input, int32_t fromRateHz, int32_t toRateHz,
                            std::vector<double>& output, std::string& error);

} // namespace yammle
