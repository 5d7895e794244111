// Replacing a file all at once: write a temporary file beside it, then rename it into place.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>

// Writes bytes to a new temporary file in path's folder and renames it to path only when every
// byte was written, flushed to disk and the file closed without error; otherwise removes the
// temporary file and returns false, leaving any existing file at path untouched. A replaced
// file keeps its permissions; a file that may not be written is not replaced; when path is a
// symbolic link, the file it points to is replaced.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path,
                                       std::span<const std::byte> bytes);
