// Another source's samples at another rate, converted as they are read: the samples
// StreamingResampler hands out for the same run, without its memory or its callbacks.
#pragma once

#include "audio/RateConverter.h"
#include "audio/SampleSource.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace yammle {

class ResamplingSource : public SampleSource {
  public:
    // input gives inputCount samples at fromRateHz and must outlive this source.
    ResamplingSource(SampleSource& input, int64_t inputCount, int32_t fromRateHz, int32_t toRateHz);

    // Takes the converter's memory; on false, error() says why.
    [[nodiscard]] bool open();
    [[nodiscard]] const std::string& error() const { return converter_.error(); }

    // The samples it gives in all: resampledLength(inputCount, ...).
    [[nodiscard]] int64_t length() const { return length_; }

    // Allocates nothing, takes no lock and makes no system call.
    size_t read(std::span<double> out) override;

  private:
    // Refills the converted samples from the converter, feeding it input as it needs; silence
    // once its filter is flushed, up to the exact length.
    void convertMore();

    static constexpr size_t INPUT_BLOCK = 1024;
    static constexpr size_t OUTPUT_BLOCK = 1024;

    SampleSource& input_;
    RateConverter converter_;
    int64_t length_;
    int64_t handedOut_ = 0;
    std::array<double, INPUT_BLOCK> inputSamples_{};
    std::array<float, INPUT_BLOCK> inputFloats_{};
    size_t inputFirst_ = 0; // the input not yet taken: [inputFirst_, inputEnd_)
    size_t inputEnd_ = 0;
    bool inputEnded_ = false;
    bool flushed_ = false;
    std::array<float, OUTPUT_BLOCK> outputFloats_{};
    size_t outputFirst_ = 0; // the converted samples not yet read: [outputFirst_, outputEnd_)
    size_t outputEnd_ = 0;
};

} // namespace yammle
