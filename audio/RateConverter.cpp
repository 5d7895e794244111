// libsamplerate's best band-limited sinc converter, one channel, in 32-bit float.
#include "audio/RateConverter.h"

#include <samplerate.h>

namespace yammle {

// Wraps a single libsamplerate state that open() creates, process() advances and the destructor
// frees, so process() needs a successful open() first. The ratio is output rate over input rate:
// 44100 to 48000 Hz gives about 1.0884.
RateConverter::RateConverter(int32_t fromRateHz, int32_t toRateHz)
    : ratio(static_cast<double>(toRateHz) / fromRateHz) {}

RateConverter::~RateConverter() {
    // Still null when open() was not called or failed.
    if (converter != nullptr) {
        src_delete(converter);
    }
}

bool RateConverter::open() {
    int status = 0;
    converter = src_new(SRC_SINC_BEST_QUALITY, 1, &status);
    if (converter == nullptr) {
        lastError = src_strerror(status);
        return false;
    }
    return true;
}

bool RateConverter::process(std::span<const float> input, bool endOfInput, std::span<float> output,
                            Step& step) {
    SRC_DATA data{};
    data.data_in = input.data();
    data.input_frames = static_cast<long>(input.size());
    data.data_out = output.data();
    data.output_frames = static_cast<long>(output.size());
    data.src_ratio = ratio;
    data.end_of_input = endOfInput ? 1 : 0;
    if (const int status = src_process(converter, &data); status != 0) {
        lastError = src_strerror(status);
        return false;
    }
    // Either count can be smaller than the span offered, so the caller must offer the unused input
    // again. step is written only on success.
    step = {static_cast<size_t>(data.input_frames_used),
            static_cast<size_t>(data.output_frames_gen)};
    return true;
}

} // namespace yammle
