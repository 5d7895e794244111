// A line's or babble's sound as the caller reads it.
#include "capi/RenderedSound.h"

#include "audio/Resampler.h"
#include "audio/SampleQuantization.h"
#include "capi/ErrorState.h"
#include "core/Constants.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace yammle::capi {

namespace {

// The samples are converted to the caller's format a block at a time.
constexpr size_t CONVERT_BLOCK = 8192;

} // namespace

// Rate and format arrive as plain integers, so each is compared with the values allowed. The first
// one refused decides the message.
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
    // Negated so that a NaN gain, which fails both comparisons, is refused as well.
    if (!(choice.gainDb >= YAMMLE_GAIN_DB_MIN && choice.gainDb <= YAMMLE_GAIN_DB_MAX)) {
        return fail(YAMMLE_ERROR_OUT_OF_RANGE, "The gain is " + numberText(choice.gainDb) +
                                                   " dB; it must be from -96 to 24 dB.");
    }
    return YAMMLE_OK;
}

// Converts the whole sound up front so that read only has to copy. The samples reach convert
// either directly in blocks or by way of the resampler, and convert alone applies the gain and the
// format.
yammle_status RenderedSound::prepare(std::span<const double> samples, const OutputChoice& choice) {
    sampleRateHz = choice.sampleRateHz;
    frameBytes = choice.sampleFormat == YAMMLE_FORMAT_INT16 ? sizeof(int16_t) : sizeof(float);
    frameCount =
        resampledLength(static_cast<int64_t>(samples.size()), SAMPLE_RATE_HZ, choice.sampleRateHz);
    // Sized before any conversion, because convert writes through raw pointers without checking
    // bounds: frameCount has to cover all the frames the resampler delivers.
    bytes.resize(static_cast<size_t>(frameCount) * frameBytes);
    // Decibels to an amplitude factor: 20 dB gives 10, and -6 dB about 0.5.
    const double factor = std::pow(10.0, choice.gainDb / 20.0);
    std::vector<double> scaled;
    size_t done = 0;
    // Each block as the caller reads it, without a copy of the whole sound at the synthesis's
    // precision.
    const auto convert = [&](std::span<const double> block) {
        if (choice.gainDb != 0.0) {
            // scaled lives outside the lambda so that its memory is reused from block to block.
            scaled.resize(block.size());
            std::transform(block.begin(), block.end(), scaled.begin(),
                           [factor](double sample) { return sample * factor; });
            block = scaled;
        }
        if (choice.sampleFormat == YAMMLE_FORMAT_INT16) {
            quantizeToShorts(block, reinterpret_cast<int16_t*>(bytes.data()) + done);
        } else {
            std::transform(block.begin(), block.end(),
                           reinterpret_cast<float*>(bytes.data()) + done,
                           [](double sample) { return static_cast<float>(sample); });
        }
        // Counts frames, not bytes, and carries the write position from one call to the next.
        done += block.size();
        return true;
    };
    if (choice.sampleRateHz == SAMPLE_RATE_HZ) {
        for (size_t first = 0; first < samples.size(); first += CONVERT_BLOCK) {
            convert(samples.subspan(first, std::min(CONVERT_BLOCK, samples.size() - first)));
        }
        return YAMMLE_OK;
    }
    StreamingResampler resampler(SAMPLE_RATE_HZ, choice.sampleRateHz);
    // The steps must run in this order, and the first failure skips the rest. finish gets convert
    // too, so that the frames it still delivers land behind those from feed.
    if (!resampler.open() || !resampler.feed(samples, convert) || !resampler.finish(convert)) {
        return fail(YAMMLE_ERROR_INTERNAL,
                    "The samples could not be resampled: " + resampler.error() + ".");
    }
    return YAMMLE_OK;
}

size_t RenderedSound::read(void* buffer, size_t maxFrames) {
    // Limited to the frames left, so a read at the end copies nothing and returns 0.
    const auto count = static_cast<size_t>(
        std::min<int64_t>(static_cast<int64_t>(maxFrames), frameCount - position));
    std::memcpy(buffer, bytes.data() + static_cast<size_t>(position) * frameBytes,
                count * frameBytes);
    position += static_cast<int64_t>(count);
    return count;
}

// Adding half the divisor rounds a position to the nearest frame. At 48000 Hz, sample 100 gives
// 4822050 / 44100, which is 109, for an exact 108.84.
int64_t RenderedSound::outputFrame(int64_t sample) const {
    return (sample * sampleRateHz + SAMPLE_RATE_HZ / 2) / SAMPLE_RATE_HZ;
}

// The pointer leads into the sound's own vector, so it holds only while the sound exists and its
// events are unchanged.
const yammle_event* eventsOf(const RenderedSound* sound, size_t* count) {
    if (count != nullptr) {
        *count = sound != nullptr ? sound->events.size() : 0;
    }
    return sound != nullptr ? sound->events.data() : nullptr;
}

void sortEvents(std::vector<yammle_event>& events) {
    const auto rank = [](const yammle_event& event) {
        return event.kind == YAMMLE_EVENT_CHARACTER ? 0 : event.kind == YAMMLE_EVENT_MOUTH ? 2 : 1;
    };
    // Stable, so events with the same frame and rank keep the order in which they were added.
    std::stable_sort(events.begin(), events.end(),
                     [&](const yammle_event& a, const yammle_event& b) {
                         return a.frame != b.frame ? a.frame < b.frame : rank(a) < rank(b);
                     });
}

} // namespace yammle::capi
