// Writing a small text document (a voice, a manifest, a timeline), with the reason on failure.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace yammle {

// Writes text to path through an OutputFile (a regular file is replaced atomically, a device or
// pipe written in place); on false, error says why.
[[nodiscard]] bool writeTextFile(const std::filesystem::path& path, std::string_view text,
                                 std::string& error);

} // namespace yammle
