// Output file kinds chosen by a file name's extension, and the sample formats and rates.
#pragma once

#include "core/Constants.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace yammle {

enum class OutputKind { Sequence, Wav, Flac, Ogg };

// The sample format of .wav and .flac output; the other kinds have a fixed format.
enum class SampleFormat { Pcm16, Pcm24, Float };

// The sample rates standard audio output can have.
inline constexpr std::array<int32_t, 3> OUTPUT_RATES_HZ = {22050, 44100, 48000};

// The integrated loudness targets standard audio output can be normalised to.
inline constexpr double LOUDNESS_LOW_LUFS = -60.0;
inline constexpr double LOUDNESS_HIGH_LUFS = -5.0;

// How standard audio output is written. The sequence file is always 64-bit float at 44100 Hz.
struct AudioFormat {
    SampleFormat sampleFormat = SampleFormat::Pcm16;
    int32_t sampleRateHz = SAMPLE_RATE_HZ;
    std::optional<double> loudnessLufs; // an integrated loudness each file is normalised to
    bool sampleFormatGiven = false;     // chosen by the user, not left at its default
};

// A name's extension, dot included, in lower case ("" when it has none).
[[nodiscard]] std::string lowerCaseExtension(const std::filesystem::path& path);

// .yt, .wav, .flac or .ogg in any letter case; nothing for other names.
[[nodiscard]] std::optional<OutputKind> outputKindForPath(const std::filesystem::path& path);

// The name of file number `index` (1-based) of a batch of `count`: "out.wav" becomes
// "out-07.wav" in a batch of 50, "out-7.wav" in a batch of 9. A batch of one keeps the name.
[[nodiscard]] std::filesystem::path batchFileName(const std::filesystem::path& path, int32_t index,
                                                  int32_t count);

// The file of a script line: the id after the name's stem, "out.wav" and "intro_01" giving
// "out-intro_01.wav".
[[nodiscard]] std::filesystem::path idFileName(const std::filesystem::path& path,
                                               std::string_view id);

} // namespace yammle
