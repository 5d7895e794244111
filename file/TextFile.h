// Reading and writing a small text document (a voice, a manifest, a timeline, a lines file),
// with the reason on failure.
#pragma once

#include "file/OutputBatch.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace yammle {

// Writes text to path through an OutputFile (a regular file is replaced atomically, a device or
// pipe written in place; with a batch, a regular file is put into place by the batch); on false,
// error says why. role: whether a stop signal counts it among the outputs.
[[nodiscard]] bool writeTextFile(const std::filesystem::path& path, std::string_view text,
                                 std::string& error, OutputBatch* batch = nullptr,
                                 FileRole role = FileRole::Output);

// Reads the whole of path into text, opened without waiting (see openInputFile), refusing a
// file larger than maxBytes; on false, error says why.
[[nodiscard]] bool readTextFile(const std::filesystem::path& path, size_t maxBytes,
                                std::string& text, std::string& error);

} // namespace yammle
