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
        return fail(YAMMLE_ERROR_OUT_OF_RANGE, "The gain is " + std::to_string(choice.gainDb) +
                                                   " dB; it must be from -96 to 24 dB.");
    }
    return YAMMLE_OK;
}

yammle_status RenderedSound::prepare(std::span<const double> samples, const OutputChoice& choice) {
    std::vector<double> converted;
    if (choice.sampleRateHz != SAMPLE_RATE_HZ) {
        std::string error;
        if (!resample(samples, SAMPLE_RATE_HZ, choice.sampleRateHz, converted, error)) {
            return fail(YAMMLE_ERROR_INTERNAL,
                        "The samples could not be resampled: " + error + ".");
        }
    } else {
        converted.assign(samples.begin(), samples.end());
    }
    if (choice.gainDb != 0.0) {
        const double factor = std::pow(10.0, choice.gainDb / 20.0);
        for (double& sample : converted) {
            sample *= factor;
        }
    }
    sampleRateHz = choice.sampleRateHz;
    frameCount = static_cast<int64_t>(converted.size());
    if (choice.sampleFormat == YAMMLE_FORMAT_INT16) {
        frameBytes = sizeof(int16_t);
        bytes.resize(converted.size() * frameBytes);
        quantizeToShorts(converted, reinterpret_cast<int16_t*>(bytes.data()));
    } else {
        frameBytes = sizeof(float);
        bytes.resize(converted.size() * frameBytes);
        auto* floats = reinterpret_cast<float*>(bytes.data());
        std::transform(converted.begin(), converted.end(), floats,
                       [](double sample) { return static_cast<float>(sample); });
    }
    return YAMMLE_OK;
}

size_t RenderedSound::read(void* buffer, size_t maxFrames) {
    const auto count = static_cast<size_t>(
        std::min<int64_t>(static_cast<int64_t>(maxFrames), frameCount - position));
    std::memcpy(buffer, bytes.data() + static_cast<size_t>(position) * frameBytes,
                count * frameBytes);
    position += static_cast<int64_t>(count);
    return count;
}

int64_t RenderedSound::outputFrame(int64_t sample) const {
    return (sample * sampleRateHz + SAMPLE_RATE_HZ / 2) / SAMPLE_RATE_HZ;
}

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
    std::stable_sort(events.begin(), events.end(),
                     [&](const yammle_event& a, const yammle_event& b) {
                         return a.frame != b.frame ? a.frame < b.frame : rank(a) < rank(b);
                     });
}

} // namespace yammle::capi
