// Where the babbles of an audio sprite lie: one after another in one sound, a gap of silence
// between each and the next.
#pragma once

#include <cstdint>
#include <vector>

namespace yammle {

// A babble's place in the sprite, in samples at the sprite's rate and in milliseconds.
struct SpritePlace {
    int64_t offsetSamples = 0;
    int64_t lengthSamples = 0;
    double offsetMs = 0.0;
    double durationMs = 0.0;
};

class SpriteLayout {
  public:
    // gapMs: the silence between babbles, rounded to the nearest sample at sampleRateHz.
    SpriteLayout(int32_t gapMs, int32_t sampleRateHz);

    [[nodiscard]] int64_t gapSamples() const { return gapSamples_; }

    // Appends the gap that goes before the next babble (none before the first) to the sprite's
    // samples; the babble's first sample.
    int64_t startBabble(std::vector<double>& samples);

    // The place of the babble that starts at offsetSamples and ends at endSample.
    [[nodiscard]] SpritePlace place(int64_t offsetSamples, int64_t endSample) const;

  private:
    int32_t sampleRateHz_;
    int64_t gapSamples_;
    int32_t babbles_ = 0;
};

} // namespace yammle
