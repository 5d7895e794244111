// A line's or babble's sound as the caller reads it: at its output rate, gain and sample format,
// with its events, read from the front.
#pragma once

#include "audio/ResamplingSource.h"
#include "audio/SampleSource.h"
#include "yammle/yammle.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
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

class SoundReader {
  public:
    // source: the synthesis's samples at 44100 Hz, sourceSamples of them; it must outlive the
    // reader. They are resampled as the renderer's files are, take the gain (times clipFreeGain,
    // see findClipFreeGain) and are converted to the sample format as they are read. The choice
    // must have been checked.
    yammle_status open(SampleSource& source, int64_t sourceSamples, const OutputChoice& choice,
                       double clipFreeGain);

    // The length in frames; after a stop, where the sound ends. Any thread may ask.
    [[nodiscard]] int64_t frames() const { return frameCount.load(std::memory_order_acquire); }
    // The length before any stop.
    [[nodiscard]] int64_t unstoppedFrames() const { return openFrames; }
    // Writes the next frames into buffer; allocates nothing, takes no lock and makes no system
    // call.
    size_t read(void* buffer, size_t maxFrames);

    // Ends the sound early: it fades out over the next STOP_FADE_MS from where reading stands and
    // ends there. Returns the new length in frames; a sound already stopped or read to its end
    // keeps its length. Real-time safe; call it on the thread that reads.
    int64_t stop();

    // A 44100 Hz sample position at the output rate.
    [[nodiscard]] int64_t outputFrame(int64_t sample) const;

    std::vector<yammle_event> events;

  private:
    static constexpr size_t BLOCK_FRAMES = 512;
    static constexpr int64_t STOP_FADE_MS = 5;

    // Fades the samples from frame `first` on as the stop asks.
    void fadeOut(std::span<double> samples, int64_t first) const;

    SampleSource* source = nullptr; // the resampler, or the synthesis at its own rate
    std::unique_ptr<ResamplingSource> resampler;
    std::array<double, BLOCK_FRAMES> block{};
    double gainFactor = 1.0;
    int32_t sampleFormat = YAMMLE_FORMAT_FLOAT32;
    int32_t sampleRateHz = YAMMLE_RATE_44100;
    int64_t openFrames = 0;
    std::atomic<int64_t> frameCount = 0; // shrinks once, at a stop, while others may ask for it
    int64_t position = 0;
    int64_t fadeStart = -1; // where a stop's fade starts; -1 while the sound plays on
};

// The factor that keeps sourceSamples samples of source, resampled to the choice's rate, within
// ±1, as the renderer's files are: 1 at 44100 Hz, where nothing is resampled and source is left
// unread; else source is read to its end.
yammle_status findClipFreeGain(SampleSource& source, int64_t sourceSamples,
                               const OutputChoice& choice, double& gain);

// The events of a handle's sound (none without a sound), their count in *count when given; after
// a stop, only those that start before it.
const yammle_event* eventsOf(const SoundReader* sound, size_t* count);

// Orders events by frame, and within a frame characters, then syllables and pauses, then mouth.
void sortEvents(std::vector<yammle_event>& events);

} // namespace yammle::capi
