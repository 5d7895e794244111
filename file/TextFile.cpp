// Reading and writing a small text document (a voice, a manifest, a timeline, a lines file),
// with the reason on failure.
#include "file/TextFile.h"

#include "file/InputFile.h"
#include "file/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace yammle {

bool writeTextFile(const std::filesystem::path& path, std::string_view text, std::string& error,
                   OutputBatch* batch, FileRole role) {
    OutputFile file(path, batch, role);
    if (!file.open() || !file.write(text) || !file.commit()) {
        error = file.error();
        return false;
    }
    return true;
}

bool readTextFile(const std::filesystem::path& path, size_t maxBytes, std::string& text,
                  std::string& error) {
    const int descriptor = openInputFile(path, error);
    if (descriptor < 0) {
        return false;
    }
    // One byte more than allowed tells a file that is too large.
    text.resize(maxBytes + 1);
    const long long got = readUpTo(descriptor, text.data(), text.size());
    const int readError = errno;
    ::close(descriptor);
    if (got < 0) {
        error = std::strerror(readError);
        return false;
    }
    if (static_cast<size_t>(got) > maxBytes) {
        error = "larger than " + std::to_string(maxBytes / 1024) + " KiB";
        return false;
    }
    text.resize(static_cast<size_t>(got));
    return true;
}

} // namespace yammle
