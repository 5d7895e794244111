// Opening an input for reading without ever waiting: only regular files are read.
#include "file/InputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace yammle {

namespace {

// The file is opened first and judged by its descriptor, so the file that was checked is the very
// one that will be read, even if the name is given to another file meanwhile. A refused descriptor
// is closed here, while an accepted one is the caller's to close and can be passed to readUpTo().
std::string kindProblem(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "it is a folder";
    }
    if (S_ISFIFO(mode)) {
        return "it is a pipe (FIFO), not a file; save the data to a file first";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket, not a file";
    }
    return "it is a device, not a file";
}

} // namespace

int openInputFile(const std::filesystem::path& path, std::string& error) {
    // O_NOCTTY keeps a terminal opened by mistake from becoming the controlling terminal of the
    // process.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return -1;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        // The reason is taken before the close, which may change errno.
        error = std::strerror(errno);
        ::close(descriptor);
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        error = kindProblem(status.st_mode);
        ::close(descriptor);
        return -1;
    }
    // Non-blocking mode was wanted for the open alone; the other status flags are kept as they
    // are.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = std::strerror(errno);
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

long long readUpTo(int descriptor, void* bytes, size_t size) {
    auto* next = static_cast<unsigned char*>(bytes);
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(descriptor, next + done, size - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return -1;
        }
        // Zero means the end of the file: asked for 100 bytes of a file with 60 left, the loop
        // gets 60, then 0, and returns 60.
        if (got == 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    return static_cast<long long>(done);
}

} // namespace yammle
