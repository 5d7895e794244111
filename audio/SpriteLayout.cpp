// Where the babbles of an audio sprite lie: one after another in one sound, a gap of silence
// between each and the next.
#include "audio/SpriteLayout.h"

#include <cmath>

namespace yammle {

namespace {

// Milliseconds of a sample position, exactly as the division gives them (not rounded), so that
// a player seeking to the time lands on the sample.
double millisecondsAt(int64_t samples, int32_t sampleRateHz) {
    return static_cast<double>(samples) * 1000.0 / sampleRateHz;
}

} // namespace

SpriteLayout::SpriteLayout(int32_t gapMs, int32_t sampleRateHz)
    : sampleRateHz_(sampleRateHz),
      gapSamples_(std::llround(static_cast<double>(gapMs) * sampleRateHz / 1000.0)) {}

int64_t SpriteLayout::startBabble(std::vector<double>& samples) {
    if (babbles_ > 0) {
        samples.insert(samples.end(), static_cast<size_t>(gapSamples_), 0.0);
    }
    ++babbles_;
    return static_cast<int64_t>(samples.size());
}

SpritePlace SpriteLayout::place(int64_t offsetSamples, int64_t endSample) const {
    const int64_t length = endSample - offsetSamples;
    return {offsetSamples, length, millisecondsAt(offsetSamples, sampleRateHz_),
            millisecondsAt(length, sampleRateHz_)};
}

} // namespace yammle
