// Reading inputs and writing outputs with the user told on stderr what went wrong.
#pragma once

#include "cli/Console.h"
#include "cli/Loudness.h"
#include "cli/OutputFormat.h"
#include "cli/SequenceInput.h"
#include "core/ProgramState.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace yammle {

// Remarks made once in a run however many of its files they concern.
struct RunNotices {
    bool peakLimitTold = false;
};

// Prints "yammle: cannot read PATH: why" on failure.
[[nodiscard]] bool loadInputOrReport(const std::filesystem::path& path, LoadedSequence& sequence,
                                     Console& console);

// Writes the sequence (see writeSequenceOutput); prints "yammle: cannot write PATH: why" on
// failure, a warning with the number of clipped samples when there were any, and (once per
// run) a note when a loudness target had to give way to the true-peak ceiling.
[[nodiscard]] bool writeOutputOrReport(const std::filesystem::path& path, OutputKind kind,
                                       const AudioFormat& format, const SequenceBuffer& buffer,
                                       int32_t totalSamples, Console& console, RunNotices& notices);

// A warning with the number of samples clipped in path, when there were any.
void reportClipped(const std::filesystem::path& path, const AudioFormat& format,
                   int64_t clippedCount, Console& console);

// The once-per-run note that a file was made quieter than the loudness target to keep its true
// peak under the ceiling.
void reportPeakLimit(const std::filesystem::path& path, const AudioFormat& format,
                     const LoudnessGain& loudness, Console& console, RunNotices& notices);

void reportCannotWrite(const std::filesystem::path& path, const std::string& reason,
                       Console& console);

} // namespace yammle
