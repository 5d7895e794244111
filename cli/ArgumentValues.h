// Conversion of option texts to checked values, with messages that name the option and range.
#pragma once

#include "file/OutputFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace yammle {

// Collects the first problem found; later checks keep running but do not overwrite it.
class ArgumentProblems {
  public:
    void add(std::string message);
    [[nodiscard]] bool any() const { return !first.empty(); }
    [[nodiscard]] const std::string& message() const { return first; }

  private:
    std::string first;
};

// A plain decimal whole number from low to high inclusive.
[[nodiscard]] std::optional<int64_t> integerInRange(std::string_view option,
                                                    const std::string& text, int64_t low,
                                                    int64_t high, ArgumentProblems& problems);

// A plain decimal number (digits, an optional sign and point) from low to high inclusive.
[[nodiscard]] std::optional<double> decimalInRange(std::string_view option, const std::string& text,
                                                   double low, double high,
                                                   ArgumentProblems& problems);

// "-o=NAME" reaches -o as "=NAME": refused rather than taken as a file name.
void refuseJoinedOutputOption(const std::string& text, ArgumentProblems& problems);

// pcm16, pcm24 or float.
[[nodiscard]] std::optional<SampleFormat> sampleFormatNamed(const std::string& text,
                                                            ArgumentProblems& problems);

// The kind of file that standard output ("-") receives, which --format must name: yt, flac
// (16-bit) or ogg, the kinds that can be written to a pipe.
[[nodiscard]] std::optional<OutputKind> streamedKindNamed(std::string_view what,
                                                          const std::string& text, bool given,
                                                          ArgumentProblems& problems);

// 22050, 44100 or 48000.
[[nodiscard]] std::optional<int32_t> outputRate(const std::string& text,
                                                ArgumentProblems& problems);

} // namespace yammle
