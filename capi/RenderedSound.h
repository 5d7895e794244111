// A line's or babble's sound as the caller reads it: at its output rate, gain and sample format,
// with its events, read from the front.
#pragma once

#include "yammle/yammle.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace yammle::capi {

// How the caller asked for the sound.
struct OutputChoice {
    int32_t sampleRateHz = YAMMLE_RATE_44100;
    int32_t sampleFormat = YAMMLE_FORMAT_FLOAT32; // a yammle_sample_format, not yet checked
    double gainDb = 0.0;
};

// The rate, format and gain checked; on failure the message is left.
yammle_status checkOutputChoice(const OutputChoice& choice);

class RenderedSound {
  public:
    // samples: the synthesis's samples at 44100 Hz. Resamples them as the renderer's files are,
    // applies the gain and converts them to the sample format.
    yammle_status prepare(std::span<const double> samples, const OutputChoice& choice);

    [[nodiscard]] int64_t frames() const { return frameCount; }
    // Copies the next frames; real-time safe.
    size_t read(void* buffer, size_t maxFrames);

    // A 44100 Hz sample position at the output rate.
    [[nodiscard]] int64_t outputFrame(int64_t sample) const;

    std::vector<yammle_event> events;

  private:
    std::vector<unsigned char> bytes; // every frame in the output format
    size_t frameBytes = sizeof(float);
    int64_t frameCount = 0;
    int64_t position = 0;
    int32_t sampleRateHz = YAMMLE_RATE_44100;
};

// The events of a handle's sound (none without a sound), their count in *count when given.
const yammle_event* eventsOf(const RenderedSound* sound, size_t* count);

// Orders events by frame, and within a frame characters, then syllables and pauses, then mouth.
void sortEvents(std::vector<yammle_event>& events);

} // namespace yammle::capi
