// Sample-rate conversion with libsamplerate's best band-limited sinc converter.
#include "cli/Resampler.h"

#include <algorithm>
#include <memory>
#include <samplerate.h>

namespace yammle {

namespace {

struct ConverterDeleter {
    void operator()(SRC_STATE* state) const { src_delete(state); }
};

// Headroom beyond the expected length, so that the converter never stops for want of room
// before it has flushed its filter.
constexpr int64_t OUTPUT_MARGIN = 256;

} // namespace

int64_t resampledLength(int64_t inputCount, int32_t fromRateHz, int32_t toRateHz) {
    return (inputCount * toRateHz + fromRateHz / 2) / fromRateHz;
}

bool resample(std::span<const double> input, int32_t fromRateHz, int32_t toRateHz,
              std::vector<double>& output, std::string& error) {
    const auto inputCount = static_cast<int64_t>(input.size());
    const int64_t expected = resampledLength(inputCount, fromRateHz, toRateHz);
    output.assign(static_cast<size_t>(expected), 0.0);
    if (inputCount == 0) {
        return true;
    }

    int status = 0;
    const std::unique_ptr<SRC_STATE, ConverterDeleter> converter(
        src_new(SRC_SINC_BEST_QUALITY, 1, &status));
    if (!converter) {
        error = src_strerror(status);
        return false;
    }
    const std::vector<float> inputFloats(input.begin(), input.end());
    std::vector<float> outputFloats(static_cast<size_t>(expected + OUTPUT_MARGIN));

    SRC_DATA data{};
    data.data_in = inputFloats.data();
    data.input_frames = static_cast<long>(inputCount);
    data.src_ratio = static_cast<double>(toRateHz) / fromRateHz;
    data.end_of_input = 1;
    size_t produced = 0;
    while (produced < outputFloats.size()) {
        data.data_out = outputFloats.data() + produced;
        data.output_frames = static_cast<long>(outputFloats.size() - produced);
        status = src_process(converter.get(), &data);
        if (status != 0) {
            error = src_strerror(status);
            return false;
        }
        produced += static_cast<size_t>(data.output_frames_gen);
        data.data_in += data.input_frames_used;
        data.input_frames -= data.input_frames_used;
        if (data.output_frames_gen == 0) {
            break;
        }
    }
    // The converter's own count can differ from the rounded length by a sample or two; the
    // output is cut or padded with silence to the exact length.
    std::copy_n(outputFloats.begin(), std::min(produced, output.size()), output.begin());
    return true;
}

} // namespace yammle
