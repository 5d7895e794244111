// Sample-rate conversion with libsamplerate's best band-limited sinc converter.
#include "audio/Resampler.h"

#include <algorithm>

namespace yammle {

namespace {

// Room for the output of one call, beyond the block's share, so that the converter can flush
// its filter.
constexpr size_t OUTPUT_MARGIN = 256;
// Bounds the output of one process() call, not of a feed: longer input takes more rounds of the
// loop in convert.
constexpr size_t OUTPUT_BLOCK = 65536;

} // namespace

int64_t resampledLength(int64_t inputCount, int32_t fromRateHz, int32_t toRateHz) {
    // Adding half the divisor makes the integer division round to nearest: 100 samples from 44100
    // to 48000 Hz give (4800000 + 22050) / 44100 = 109, the exact value being about 108.84.
    return (inputCount * toRateHz + fromRateHz / 2) / fromRateHz;
}

StreamingResampler::StreamingResampler(int32_t fromRateHz, int32_t toRateHz)
    : fromRateHz(fromRateHz), toRateHz(toRateHz), converter(fromRateHz, toRateHz),
      outputFloats(OUTPUT_BLOCK + OUTPUT_MARGIN) {}

bool StreamingResampler::open() {
    if (!converter.open()) {
        lastError = converter.error();
        return false;
    }
    return true;
}

// The converter's own count can differ from the rounded length by a sample or two: what lies
// beyond the exact length is dropped.
bool StreamingResampler::handOut(size_t count, const ResampledBlockHandler& onOutput) {
    // With 109 expected and 108 handed out, one more sample passes. The floor of 0 keeps a
    // negative difference from becoming a huge size_t.
    const auto wanted = static_cast<size_t>(std::max<int64_t>(expectedCount - handedOut, 0));
    count = std::min(count, wanted);
    // Nothing to deliver still counts as success, so convert goes on draining and the handler gets
    // no empty block.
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
    std::span<const float> input = inputFloats;
    while (true) {
        RateConverter::Step step;
        if (!converter.process(input, endOfInput, outputFloats, step)) {
            lastError = converter.error();
            return false;
        }
        if (!handOut(step.outputMade, onOutput)) {
            return false;
        }
        input = input.subspan(step.inputUsed);
        // One call may stop because the output is full or leave input unused, so the loop ends
        // only when the input is gone and a call has made nothing.
        if (input.empty() && step.outputMade == 0) {
            return true;
        }
    }
}

bool StreamingResampler::feed(std::span<const double> input,
                              const ResampledBlockHandler& onOutput) {
    inputFloats.assign(input.begin(), input.end());
    // Summed over all feeds, because finish derives the exact length from the total.
    fedCount += static_cast<int64_t>(input.size());
    return convert(false, onOutput);
}

bool StreamingResampler::finish(const ResampledBlockHandler& onOutput) {
    inputFloats.clear();
    // Has to be set before the flush below, so that handOut can cut the surplus.
    expectedCount = resampledLength(fedCount, fromRateHz, toRateHz);
    if (!convert(true, onOutput)) {
        return false;
    }
    // When the converter fell short, the rest is silence. Each round offers the whole buffer, and
    // handOut trims it to what is missing.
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
    // The final length is known here, so appending the blocks does not reallocate.
    output.reserve(static_cast<size_t>(
        resampledLength(static_cast<int64_t>(input.size()), fromRateHz, toRateHz)));
    StreamingResampler resampler(fromRateHz, toRateHz);
    const auto keep = [&output](std::span<const double> block) {
        output.insert(output.end(), block.begin(), block.end());
        return true;
    };
    // The chain keeps the required order and stops at the first failure, when output may already
    // hold some of the samples.
    if (!resampler.open() || !resampler.feed(input, keep) || !resampler.finish(keep)) {
        error = resampler.error();
        return false;
    }
    return true;
}

} // namespace yammle
