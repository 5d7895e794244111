// A line's or babble's sound as the caller reads it.
#include "capi/SoundReader.h"

#include "audio/ClipFreeGain.h"
#include "audio/SampleQuantization.h"
#include "capi/ErrorState.h"
#include "core/Constants.h"
#include "synth/Fade.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace yammle::capi {

// Serves a sound on demand, converting just the frames a read asks for. A request is checked here,
// and findClipFreeGain runs a source through once to find its resampled peak. open then stores
// rate, format and combined gain, and puts a resampler in front of the source when the rates
// differ. read pulls blocks, applies gain and fade, and writes the caller's format. stop shortens
// the frame count and marks where the fade starts, which later reads and eventsOf follow.
yammle_status checkOutputChoice(const OutputChoice& choice) {
    if (choice.sampleRateHz != YAMMLE_RATE_44100 && choice.sampleRateHz != YAMMLE_RATE_48000 &&
        choice.sampleRateHz != YAMMLE_RATE_22050) {
        return fail(YAMMLE_ERROR_OUT_OF_RANGE, "The sample rate is " +
                                                   std::to_string(choice.sampleRateHz) +
                                                   " Hz; it must be 44100, 48000 or 22050.");
    }
    if (choice.sampleFormat != YAMMLE_FORMAT_FLOAT32 &&
        choice.sampleFormat != YAMMLE_FORMAT_INT16) {
        return fail(YAMMLE_ERROR_OUT_OF_RANGE,
                    "The sample format must be YAMMLE_FORMAT_FLOAT32 or YAMMLE_FORMAT_INT16.");
    }
    if (!(choice.gainDb >= YAMMLE_GAIN_DB_MIN && choice.gainDb <= YAMMLE_GAIN_DB_MAX)) {
        return fail(YAMMLE_ERROR_OUT_OF_RANGE, "The gain is " + numberText(choice.gainDb) +
                                                   " dB; it must be from -96 to 24 dB.");
    }
    return YAMMLE_OK;
}

yammle_status findClipFreeGain(SampleSource& source, int64_t sourceSamples,
                               const OutputChoice& choice, double& gain) {
    // Set first, so that the caller has a neutral gain when nothing is resampled or the
    // measurement fails.
    gain = 1.0;
    if (choice.sampleRateHz == SAMPLE_RATE_HZ) {
        return YAMMLE_OK;
    }
    // Measuring reads from source, so the caller passes one made for this purpose and plays the
    // sound from another, as openLine does.
    const std::optional<double> peak =
        resampledPeak(source, sourceSamples, SAMPLE_RATE_HZ, choice.sampleRateHz);
    if (!peak) {
        return fail(YAMMLE_ERROR_INTERNAL, "The samples could not be resampled.");
    }
    gain = clipFreeGain(*peak);
    return YAMMLE_OK;
}

yammle_status SoundReader::open(SampleSource& samples, int64_t sourceSamples,
                                const OutputChoice& choice, double clipFreeGain) {
    sampleRateHz = choice.sampleRateHz;
    sampleFormat = choice.sampleFormat;
    // Both gains become one factor: -6 dB with a clip-free gain of 0.9 gives about 0.45. With 0 dB
    // and a gain of 1 it is exactly 1.0, and read skips the multiplication.
    gainFactor = (choice.gainDb != 0.0 ? std::pow(10.0, choice.gainDb / 20.0) : 1.0) * clipFreeGain;
    // Only the address is kept, so the source must live as long as the reader is read.
    source = &samples;
    frameCount = sourceSamples;
    // Keeps the full length, while stop lowers frameCount alone.
    openFrames = sourceSamples;
    if (choice.sampleRateHz != SAMPLE_RATE_HZ) {
        resampler = std::make_unique<ResamplingSource>(samples, sourceSamples, SAMPLE_RATE_HZ,
                                                       choice.sampleRateHz);
        if (!resampler->open()) {
            return fail(YAMMLE_ERROR_INTERNAL,
                        "The samples could not be resampled: " + resampler->error() + ".");
        }
        source = resampler.get();
        frameCount = resampler->length();
        openFrames = resampler->length();
    }
    return YAMMLE_OK;
}

size_t SoundReader::read(void* buffer, size_t maxFrames) {
    // Limited to the frames left, counting a stop, so a read at the end returns 0.
    const auto wanted = static_cast<size_t>(
        std::min<int64_t>(static_cast<int64_t>(maxFrames), frames() - position));
    size_t done = 0;
    while (done < wanted) {
        // A pass handles at most one block, and the source may fill less than the room offered.
        // The loop goes on until the request is met or the source has nothing more.
        const std::span<double> room =
            std::span<double>(block).first(std::min(block.size(), wanted - done));
        const std::span<double> samples = room.first(source->read(room));
        if (samples.empty()) {
            break;
        }
        if (gainFactor != 1.0) {
            for (double& sample : samples) {
                sample *= gainFactor;
            }
        }
        // position moves only after the loop, so this block begins at position + done. The fade
        // works on doubles, before either format is written.
        fadeOut(samples, position + static_cast<int64_t>(done));
        if (sampleFormat == YAMMLE_FORMAT_INT16) {
            quantizeToShorts(samples, static_cast<int16_t*>(buffer) + done);
        } else {
            std::copy(samples.begin(), samples.end(), static_cast<float*>(buffer) + done);
        }
        done += samples.size();
    }
    position += static_cast<int64_t>(done);
    return done;
}

// Only the first stop counts, since fadeStart is negative just until then; after the end a stop
// changes nothing. The new end is one fade length past the position, or the old end if that comes
// sooner. Returns the length now in force.
int64_t SoundReader::stop() {
    const int64_t length = frames();
    if (fadeStart < 0 && position < length) {
        fadeStart = position;
        // A release store: a thread that acquires the shortened count also sees the fadeStart
        // written before it.
        frameCount.store(std::min(length, position + sampleRateHz * STOP_FADE_MS / 1000),
                         std::memory_order_release);
    }
    return frames();
}

void SoundReader::fadeOut(std::span<double> samples, int64_t first) const {
    if (fadeStart < 0) {
        return;
    }
    const auto length = static_cast<size_t>(frames() - fadeStart);
    for (size_t i = 0; i < samples.size(); ++i) {
        const auto step = static_cast<size_t>(first - fadeStart) + i;
        // The fade-in curve run backwards: with a length of 100, the first faded frame uses step
        // 99 and the last one step 0. read stops at frames(), so the subtraction cannot go below
        // zero.
        samples[i] *= fadeInGain(length - 1 - step, length);
    }
}

int64_t SoundReader::outputFrame(int64_t sample) const {
    // Rounds to the nearest frame by adding half the divisor: at 48000 Hz, sample 1000 gives 1088,
    // for an exact 1088.44.
    return (sample * sampleRateHz + SAMPLE_RATE_HZ / 2) / SAMPLE_RATE_HZ;
}

const yammle_event* eventsOf(const SoundReader* sound, size_t* count) {
    size_t heard = 0;
    if (sound != nullptr) {
        heard = sound->events.size();
        // Only a stopped sound ends before its full length; otherwise the whole list counts.
        if (const int64_t end = sound->frames(); end < sound->unstoppedFrames()) {
            // Events are in frame order, so those heard before a stop are a prefix.
            heard =
                static_cast<size_t>(std::partition_point(sound->events.begin(), sound->events.end(),
                                                         [end](const yammle_event& event) {
                                                             return event.frame < end;
                                                         }) -
                                    sound->events.begin());
        }
    }
    if (count != nullptr) {
        *count = heard;
    }
    // After a stop the pointer still leads to the full list; only the count is smaller.
    return sound != nullptr ? sound->events.data() : nullptr;
}

void sortEvents(std::vector<yammle_event>& events) {
    const auto rank = [](const yammle_event& event) {
        return event.kind == YAMMLE_EVENT_CHARACTER ? 0 : event.kind == YAMMLE_EVENT_MOUTH ? 2 : 1;
    };
    // A stable sort keeps events of equal frame and rank in the order they were added.
    std::stable_sort(events.begin(), events.end(),
                     [&](const yammle_event& a, const yammle_event& b) {
                         return a.frame != b.frame ? a.frame < b.frame : rank(a) < rank(b);
                     });
}

} // namespace yammle::capi
