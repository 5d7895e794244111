// The program's own sequence file: raw little-endian 64-bit float samples, no header.
#pragma once

#include "core/ProgramState.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace yammle {

// Loads every complete 8-byte group as one sample, plus a trailing element that receives an
// incomplete final group. On false (unreadable, empty, or too many samples) nothing changes.
[[nodiscard]] bool loadSequenceFile(const std::filesystem::path& path, SequenceBuffer& buffer,
                                    int32_t& totalSamples);

// Writes every element of the buffer, atomically: a temporary file in the same folder is
// renamed into place only when every byte was written and the file closed cleanly.
[[nodiscard]] bool saveSequenceFile(const std::filesystem::path& path,
                                    const SequenceBuffer& buffer);

// The starting folder of the Open and Save dialogs, ending in a separator: the program's own
// folder, or the working directory when the program runs from the temporary directory.
[[nodiscard]] std::string defaultDirectory();

} // namespace yammle
