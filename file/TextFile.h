// Writing a small text document (a voice, a manifest) atomically, with the reason on failure.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace yammle {

// Replaces path with text through an AtomicFile; on false, error says why.
[[nodiscard]] bool writeTextFile(const std::filesystem::path& path, std::string_view text,
                                 std::string& error);

} // namespace yammle
