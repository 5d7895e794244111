// Where writing to an output name really goes: a regular file replaced atomically, or a
// device, pipe or socket written directly.
#pragma once

#include <filesystem>
#include <string>

namespace yammle {

struct OutputTarget {
    enum class Kind {
        File,       // a regular file or nothing yet: written under a temporary name, renamed
        Device,     // a character device, FIFO or socket: written in place, never replaced
        Descriptor, // an open descriptor of this process: "-" and /dev/stdout (1), /dev/stderr
                    // (2), /dev/fd/N and /proc/self/fd/N
    };
    Kind kind = Kind::File;
    std::filesystem::path path; // after following every symbolic link, even a dangling one
    int descriptor = -1;        // for Kind::Descriptor
};

// Follows symbolic links to the name that writing really touches: a dangling link resolves to
// the file it would create. On false, error says why (a loop of links, a folder, a block
// device).
[[nodiscard]] bool resolveOutputTarget(const std::filesystem::path& name, OutputTarget& target,
                                       std::string& error);

} // namespace yammle
