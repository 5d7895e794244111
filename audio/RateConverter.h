// libsamplerate's best band-limited sinc converter, one channel, in 32-bit float.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

struct SRC_STATE_tag;

namespace yammle {

class RateConverter {
  public:
    RateConverter(int32_t fromRateHz, int32_t toRateHz);
    ~RateConverter();
    RateConverter(const RateConverter&) = delete;
    RateConverter& operator=(const RateConverter&) = delete;

    // Takes the converter's memory; on false, error() holds libsamplerate's reason.
    [[nodiscard]] bool open();

    // What one call did.
    struct Step {
        size_t inputUsed = 0;
        size_t outputMade = 0;
    };

    // Converts what it can of input into output. endOfInput says no input follows the given,
    // so that the converter flushes its filter; it makes no more once that is done. Allocates
    // nothing, takes no lock and makes no system call. On false, error() holds the reason.
    [[nodiscard]] bool process(std::span<const float> input, bool endOfInput,
                               std::span<float> output, Step& step);

    [[nodiscard]] const std::string& error() const { return lastError; }

  private:
    double ratio;
    SRC_STATE_tag* converter = nullptr;
    std::string lastError;
};

} // namespace yammle
