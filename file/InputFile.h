// Opening an input for reading without ever waiting: only regular files are read.
#pragma once

#include <filesystem>
#include <string>

namespace yammle {

// Opens path for reading and returns its descriptor, or -1 with error saying why. A FIFO,
// device, socket or folder is refused at once: opening a FIFO without O_NONBLOCK waits for a
// writer for ever, and reading a device may never end.
[[nodiscard]] int openInputFile(const std::filesystem::path& path, std::string& error);

// Reads up to size bytes, looping over short reads and interruptions; returns the number read
// (fewer only at the end of the file), or -1 on a read error.
[[nodiscard]] long long readUpTo(int descriptor, void* bytes, size_t size);

} // namespace yammle
