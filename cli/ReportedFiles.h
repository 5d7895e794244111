// Reading inputs and writing outputs with the user told on stderr what went wrong.
#pragma once

#include "audio/Loudness.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "core/ProgramState.h"
#include "file/OutputBatch.h"
#include "file/OutputFormat.h"
#include "file/SequenceInput.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace yammle {

// Remarks made once in a run however many of its files they concern.
struct RunNotices {
    bool peakLimitTold = false;
    bool clipFreeGainTold = false;
};

// Prints "yammle: cannot read PATH: why" and returns the problem's exit code.
[[nodiscard]] ExitCode reportInputProblem(const std::filesystem::path& path,
                                          const InputProblem& problem, Console& console);

// Tells of a sequence file's final group of fewer than 8 bytes, which is left out, and of a
// sound file that ends before its header says, with how much is missing.
void reportInputShape(const std::filesystem::path& path, const InputShape& shape, Console& console);

// loadSequenceInput with its problems reported; Success when the sequence was loaded.
[[nodiscard]] ExitCode loadInputOrReport(const std::filesystem::path& path,
                                         LoadedSequence& sequence, Console& console);

// Writes the sequence (see writeSequenceOutput); prints "yammle: cannot write PATH: why" on
// failure, a warning with the number of clipped samples when there were any, and the notes of
// reportLoudness and reportClipFreeGain. With a batch, a regular file is put into place by the
// batch.
[[nodiscard]] bool writeOutputOrReport(const std::filesystem::path& path, OutputKind kind,
                                       const AudioFormat& format, const SequenceBuffer& buffer,
                                       int32_t totalSamples, Console& console, RunNotices& notices,
                                       OutputBatch* batch = nullptr);

// The same for a sound handed over block by block (see writeSequenceOutput).
[[nodiscard]] bool writeOutputOrReport(const std::filesystem::path& path, OutputKind kind,
                                       const AudioFormat& format, const SoundPass& played,
                                       double trailingElement, Console& console,
                                       RunNotices& notices, OutputBatch* batch = nullptr);

// Puts the batch's files into place; prints "yammle: cannot write PATH: why" on failure.
[[nodiscard]] bool putInPlaceOrReport(OutputBatch& batch, Console& console);

// With a loudness target: the once-per-run note that a file was made quieter than the target
// to keep its true peak under the ceiling, and the note that a file with nothing to measure
// (silence) was left as it is.
void reportLoudness(const std::filesystem::path& path, const AudioFormat& format,
                    const LoudnessGain& loudness, Console& console, RunNotices& notices);

// The once-per-run note that a file resampled to sampleRateHz was lowered by gain (below 1)
// because it would have clipped; nothing for a gain of 1.
void reportClipFreeGain(const std::filesystem::path& path, int32_t sampleRateHz, double gain,
                        Console& console, RunNotices& notices);

// The warning for samples beyond ±1 limited to ±1 in the file at path.
void reportClipping(const std::filesystem::path& path, int64_t clippedCount, int32_t sampleRateHz,
                    Console& console);

// writeTextFile; prints "yammle: cannot write PATH: why" on failure.
[[nodiscard]] bool writeTextOrReport(const std::filesystem::path& path, const std::string& text,
                                     Console& console, OutputBatch* batch = nullptr);

void reportCannotWrite(const std::filesystem::path& path, const std::string& reason,
                       Console& console);

} // namespace yammle
