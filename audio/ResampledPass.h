// A sound brought to another rate once, however many passes go through it.
#pragma once

#include "audio/Loudness.h"

#include <cstdint>
#include <string>
#include <vector>

namespace yammle {

// Passes over played's samples resampled from fromRateHz to toRateHz. The first pass converts
// them and keeps what it hands out; later passes replay the kept samples, so that the costly
// conversion runs once. A sound longer than KEPT_SECONDS_MAX is converted again on every pass
// instead, so that a long one takes little memory (at most 5.8 MB kept, at 48000 Hz): every
// babble and most lines are kept.
class ResampledPass {
  public:
    ResampledPass(SoundPass played, int32_t fromRateHz, int32_t toRateHz);

    // On false, error() holds the converter's reason, or the handler refused.
    [[nodiscard]] bool operator()(const LoudnessBlockHandler& onBlock);
    [[nodiscard]] const std::string& error() const { return lastError; }

    static constexpr int64_t KEPT_SECONDS_MAX = 30;

  private:
    bool convert(const LoudnessBlockHandler& onBlock);
    [[nodiscard]] bool replay(const LoudnessBlockHandler& onBlock) const;

    SoundPass played;
    int32_t fromRateHz;
    int32_t toRateHz;
    // The converter works in 32-bit float, so its samples are kept as floats without loss, in
    // the blocks it handed them out in: nothing is copied as they grow.
    std::vector<std::vector<float>> kept;
    bool keptWhole = false;
    std::string lastError;
};

} // namespace yammle
