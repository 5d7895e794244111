// Another source's samples at another rate, converted as they are read.
#include "audio/ResamplingSource.h"

#include "audio/Resampler.h"

#include <algorithm>

namespace yammle {

ResamplingSource::ResamplingSource(SampleSource& input, int64_t inputCount, int32_t fromRateHz,
                                   int32_t toRateHz)
    : input_(input), converter_(fromRateHz, toRateHz),
      length_(resampledLength(inputCount, fromRateHz, toRateHz)) {}

bool ResamplingSource::open() {
    return converter_.open();
}

void ResamplingSource::convertMore() {
    outputFirst_ = 0;
    outputEnd_ = 0;
    if (flushed_) {
        // The converter's count can fall a sample or two short of the rounded length.
        std::fill(outputFloats_.begin(), outputFloats_.end(), 0.0F);
        outputEnd_ = outputFloats_.size();
        return;
    }
    if (inputFirst_ == inputEnd_ && !inputEnded_) {
        const size_t count = input_.read(inputSamples_);
        std::copy_n(inputSamples_.begin(), count, inputFloats_.begin());
        inputFirst_ = 0;
        inputEnd_ = count;
        // The end is told with no input beside it, as StreamingResampler::finish tells it.
        inputEnded_ = count == 0;
    }
    RateConverter::Step step;
    const std::span<const float> input =
        std::span<const float>(inputFloats_).subspan(inputFirst_, inputEnd_ - inputFirst_);
    if (!converter_.process(input, inputEnded_, outputFloats_, step)) {
        flushed_ = true; // what follows is silence; error() keeps the reason
        return;
    }
    inputFirst_ += step.inputUsed;
    outputEnd_ = step.outputMade;
    flushed_ = inputEnded_ && step.outputMade == 0;
}

size_t ResamplingSource::read(std::span<double> out) {
    size_t written = 0;
    while (written < out.size() && handedOut_ < length_) {
        if (outputFirst_ == outputEnd_) {
            convertMore();
            continue;
        }
        const auto count = static_cast<size_t>(std::min<int64_t>(
            {static_cast<int64_t>(out.size() - written),
             static_cast<int64_t>(outputEnd_ - outputFirst_), length_ - handedOut_}));
        std::copy_n(outputFloats_.begin() + static_cast<std::ptrdiff_t>(outputFirst_), count,
                    out.begin() + static_cast<std::ptrdiff_t>(written));
        outputFirst_ += count;
        written += count;
        handedOut_ += static_cast<int64_t>(count);
    }
    return written;
}

} // namespace yammle
