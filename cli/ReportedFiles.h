// Reading inputs and writing outputs with the user told on stderr what went wrong.
#pragma once

#include "cli/Console.h"
#include "cli/OutputFormat.h"
#include "cli/SequenceInput.h"
#include "core/ProgramState.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace yammle {

// Prints "yammle: cannot read PATH: why" on failure.
[[nodiscard]] bool loadInputOrReport(const std::filesystem::path& path, LoadedSequence& sequence,
                                     Console& console);

// Writes the sequence (see writeSequenceOutput); prints "yammle: cannot write PATH: why" on
// failure and a warning with the number of clipped samples when there were any.
[[nodiscard]] bool writeOutputOrReport(const std::filesystem::path& path, OutputKind kind,
                                       const AudioFormat& format, const SequenceBuffer& buffer,
                                       int32_t totalSamples, Console& console);

void reportCannotWrite(const std::filesystem::path& path, const std::string& reason,
                       Console& console);

} // namespace yammle
