// Sample-rate conversion with libsamplerate's best band-limited sinc converter.
#include "audio/Resampler.h"

#include <algorithm>
#include <samplerate.h>

namespace yammle {

namespace {

// Room for the output of one call, beyond the block's share, so that the converter can flush
// its filter.
constexpr size_t OUTPUT_MARGIN = 256;
constexpr size_t OUTPUT_BLOCK = 65536;

} // namespace

int64_t resampledLength(int64_t inputCount, int32_t fromRateHz, int32_t toRateHz) {
    return (inputCount * toRateHz + fromRateHz / 2) / fromRateHz;
}

StreamingResampler::StreamingResampler(int32_t fromRateHz, int32_t toRateHz)
    : fromRateHz(fromRateHz), toRateHz(toRateHz), ratio(static_cast<double>(toRateHz) / fromRateHz),
      outputFloats(OUTPUT_BLOCK + OUTPUT_MARGIN) {}

StreamingResampler::~StreamingResampler() {
    if (converter != nullptr) {
        src_delete(converter);
    }
}

bool StreamingResampler::open() {
    int status = 0;
    converter = src_new(SRC_SINC_BEST_QUALITY, 1, &status);
    if (converter == nullptr) {
        lastError = src_strerror(status);
        return false;
    }
    return true;
}

// The converter's own count can differ from the rounded length by a sample or two: what lies
// beyond the exact length is dropped.
bool StreamingResampler::handOut(size_t count, const ResampledBlockHandler& onOutput) {
    const auto wanted = static_cast<size_t>(std::max<int64_t>(expectedCount - handedOut, 0));
    count = std::min(count, wanted);
    if (count == 0) {
        return true;
    }
    outputBlock.assign(outputFloats.begin(), outputFloats.begin() + static_cast<ptrdiff_t>(count));
    handedOut += static_cast<int64_t>(count);
    if (!onOutput(outputBlock)) {
        lastError = "the converted samples could not be passed on";
        return false;
    }
    return true;
}

bool StreamingResampler::convert(bool endOfInput, const ResampledBlockHandler& onOutput) {
    SRC_DATA data{};
    data.data_in = inputFloats.data();
    data.input_frames = static_cast<long>(inputFloats.size());
    data.src_ratio = ratio;
    data.end_of_input = endOfInput ? 1 : 0;
    while (true) {
        data.data_out = outputFloats.data();
        data.output_frames = static_cast<long>(outputFloats.size());
        if (const int status = src_process(converter, &data); status != 0) {
            lastError = src_strerror(status);
            return false;
        }
        if (!handOut(static_cast<size_t>(data.output_frames_gen), onOutput)) {
            return false;
        }
        data.data_in += data.input_frames_used;
        data.input_frames -= data.input_frames_used;
        if (data.input_frames == 0 && data.output_frames_gen == 0) {
            return true;
        }
    }
}

bool StreamingResampler::feed(std::span<const double> input,
                              const ResampledBlockHandler& onOutput) {
    inputFloats.assign(input.begin(), input.end());
    fedCount += static_cast<int64_t>(input.size());
    return convert(false, onOutput);
}

bool StreamingResampler::finish(const ResampledBlockHandler& onOutput) {
    inputFloats.clear();
    expectedCount = resampledLength(fedCount, fromRateHz, toRateHz);
    if (!convert(true, onOutput)) {
        return false;
    }
    std::fill(outputFloats.begin(), outputFloats.end(), 0.0F);
    while (handedOut < expectedCount) {
        if (!handOut(outputFloats.size(), onOutput)) {
            return false;
        }
    }
    return true;
}

bool resample(std::span<const double> input, int32_t fromRateHz, int32_t toRateHz,
              std::vector<double>& output, std::string& error) {
    output.clear();
    output.reserve(static_cast<size_t>(
        resampledLength(static_cast<int64_t>(input.size()), fromRateHz, toRateHz)));
    StreamingResampler resampler(fromRateHz, toRateHz);
    const auto keep = [&output](std::span<const double> block) {
        output.insert(output.end(), block.begin(), block.end());
        return true;
    };
    if (!resampler.open() || !resampler.feed(input, keep) || !resampler.finish(keep)) {
        error = resampler.error();
        return false;
    }
    return true;
}

} // namespace yammle
