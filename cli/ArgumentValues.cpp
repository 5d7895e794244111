// Conversion of option texts to checked values, with messages that name the option and range.
#include "cli/ArgumentValues.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

namespace yammle {

// Converts option texts to values and reports the ones it cannot accept. Each converter returns
// the value, or an empty optional after adding a message to the shared ArgumentProblems. That
// object keeps the first message only, so callers may go on checking and the order of their calls
// decides what is reported.
void ArgumentProblems::add(std::string message) {
    if (first.empty()) {
        first = std::move(message);
    }
}

std::optional<int64_t> integerInRange(std::string_view option, const std::string& text, int64_t low,
                                      int64_t high, ArgumentProblems& problems) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // All the text must be used: "12ms" stops at the m and is refused. Empty text and numbers too
    // large for 64 bits come back as errors, and from_chars takes no leading space or plus sign.
    if (error == std::errc() && stop == end && value >= low && value <= high) {
        return value;
    }
    problems.add(std::string(option) + " must be a whole number from " + std::to_string(low) +
                 " to " + std::to_string(high) + ", not \"" + text + "\"");
    return std::nullopt;
}

std::optional<double> decimalInRange(std::string_view option, const std::string& text, double low,
                                     double high, ArgumentProblems& problems) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    // The fixed format reads no exponent, so "1e3" stops at the e and is refused.
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // A NaN fails both comparisons, so it is refused as well.
    if (error == std::errc() && stop == end && value >= low && value <= high) {
        return value;
    }
    std::array<char, 64> range{};
    std::snprintf(range.data(), range.size(), " must be a number from %g to %g, not \"", low, high);
    problems.add(std::string(option) + range.data() + text + "\"");
    return std::nullopt;
}

void refuseJoinedOutputOption(const std::string& text, ArgumentProblems& problems) {
    if (text.starts_with('=')) {
        // For "=a.wav" the advice reads: write -o a.wav or --output=a.wav.
        problems.add("-o" + text + " is not understood: write -o " + text.substr(1) +
                     " or --output" + text);
    }
}

std::optional<OutputKind> streamedKindNamed(std::string_view what, const std::string& text,
                                            bool given, ArgumentProblems& problems) {
    // Without given, the text is only the option's default and names no kind of file.
    if (given && text == "yt") {
        return OutputKind::Sequence;
    }
    if (given && text == "flac") {
        return OutputKind::Flac;
    }
    if (given && text == "ogg") {
        return OutputKind::Ogg;
    }
    problems.add(std::string(what) +
                 " - (standard output) needs --format yt, flac or ogg: the kind of file to write");
    return std::nullopt;
}

std::optional<SampleFormat> sampleFormatNamed(const std::string& text, ArgumentProblems& problems) {
    static constexpr std::array<std::pair<std::string_view, SampleFormat>, 3> NAMES = {{
        {"pcm16", SampleFormat::Pcm16},
        {"pcm24", SampleFormat::Pcm24},
        {"float", SampleFormat::Float},
    }};
    for (const auto& [name, format] : NAMES) {
        if (text == name) {
            return format;
        }
    }
    problems.add("--format must be pcm16, pcm24 or float, not \"" + text + "\"");
    return std::nullopt;
}

std::optional<int32_t> outputRate(const std::string& text, ArgumentProblems& problems) {
    for (const int32_t rate : OUTPUT_RATES_HZ) {
        // Compares texts, so "044100" is refused though its value matches.
        if (text == std::to_string(rate)) {
            return rate;
        }
    }
    problems.add("--rate must be 22050, 44100 or 48000, not \"" + text + "\"");
    return std::nullopt;
}

} // namespace yammle
