// Writing mono standard audio files (.wav, .flac, .ogg) with libsndfile.
#pragma once

#include "cli/OutputFormat.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace yammle {

struct AudioWriteResult {
    bool written = false;
    std::string error;        // why not, when written is false
    int64_t clippedCount = 0; // samples beyond ±1 that were limited to ±1
};

// Writes the samples atomically as a mono file of the given kind (not OutputKind::Sequence).
// Samples beyond ±1 are clipped, except in 32-bit float .wav files, which hold them as they are.
[[nodiscard]] AudioWriteResult writeAudioFile(const std::filesystem::path& path, OutputKind kind,
                                              SampleFormat sampleFormat, int32_t sampleRateHz,
                                              std::span<const double> samples);

} // namespace yammle
