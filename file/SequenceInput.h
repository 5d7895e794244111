// Reading the input of convert, info and play: a standard audio file, recognised by its
// content, or else a sequence file.
#pragma once

#include "audio/SampleLevels.h"
#include "core/ProgramState.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace yammle {

struct LoadedSequence {
    SequenceBuffer buffer = SequenceBuffer(1, 0.0);
    int32_t totalSamples = 0;
};

// Whether an input could not be read at all, or was read and holds no usable sound.
enum class InputFault { ReadFailed, Unusable };

// Why an input cannot be used.
struct InputProblem {
    InputFault fault = InputFault::ReadFailed;
    std::string reason;
};

// A standard sound file that ends before its header says, or where its data is damaged.
struct SoundShortfall {
    int64_t framesRead = 0;
    int64_t framesMissing = -1; // -1: the file does not say how many
    int32_t sampleRateHz = 0;
};

// What was read besides the samples.
struct InputShape {
    bool standardAudio = false;
    int64_t incompleteBytes = 0; // a sequence file's final group of fewer than 8 bytes
    std::optional<SoundShortfall> shortfall;
};

using SampleBlockHandler = std::function<bool(std::span<const double>)>;

// Hands the input's samples to onBlock in order, in blocks, with little memory whatever its
// size; onBlock returns false to stop. Standard audio (anything libsndfile recognises by its
// header, whatever the name) is mixed to mono and resampled to 44100 Hz on the way (see
// SoundFileReader). A sequence file is read without its trailing element (see
// SequenceFileReader).
[[nodiscard]] std::optional<InputProblem> readInputBlocks(const std::filesystem::path& path,
                                                          const SampleBlockHandler& onBlock,
                                                          InputShape& shape);

// Refuses what cannot be a sequence: a file without one whole sample, or values that are not
// sound (see SampleLevels::plausibleSound).
[[nodiscard]] std::optional<InputProblem> contentProblem(const SampleLevels& levels,
                                                         const InputShape& shape);

// Reads the whole input into levels, refusing content that is not sound (see contentProblem).
[[nodiscard]] std::optional<InputProblem> measureInput(const std::filesystem::path& path,
                                                       SampleLevels& levels, InputShape& shape);

// The refusal of an input that holds more samples than a sequence can.
[[nodiscard]] InputProblem tooLongProblem();

// Refuses non-finite samples, naming the first.
[[nodiscard]] std::optional<InputProblem> nonFiniteProblem(const SampleLevels& levels);

// Reads the whole input into a sequence followed by a trailing 0.0, as after a planning,
// refusing content that is not sound and non-finite samples.
[[nodiscard]] std::optional<InputProblem>
loadSequenceInput(const std::filesystem::path& path, LoadedSequence& sequence, InputShape& shape);

} // namespace yammle
