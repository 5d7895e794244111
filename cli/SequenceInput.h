// Reading the input of convert, info and play: a sequence file, or a standard audio file.
#pragma once

#include "core/ProgramState.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace yammle {

struct LoadedSequence {
    SequenceBuffer buffer = SequenceBuffer(1, 0.0);
    int32_t totalSamples = 0;
};

// A name ending in .wav, .flac or .ogg whose content libsndfile recognises is read as standard
// audio: channels averaged to mono, resampled to 44100 Hz, followed by a trailing 0.0 as after
// a planning. Anything else is read as a sequence file, as Open reads it. On false, error says
// why and sequence is unchanged.
[[nodiscard]] bool loadSequenceInput(const std::filesystem::path& path, LoadedSequence& sequence,
                                     std::string& error);

} // namespace yammle
