// Flushing the file system of many files once each, with syncfs, in a way a signal handler
// may use.
#include "file/FileSystemFlushes.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace yammle {

namespace {

// syncfs needs a descriptor of the file system: the file itself, opened for reading or, when
// its permissions allow only writing, for writing.
int flushFileSystemOf(const char* path) {
    int descriptor = ::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) {
        descriptor = ::open(path, O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (descriptor < 0) {
        return errno;
    }
    const int errorNumber = ::syncfs(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    return errorNumber;
}

} // namespace

int FileSystemFlushes::flush(dev_t device, const char* path) {
    for (size_t i = 0; i < count; ++i) {
        if (flushed[i].device == device) {
            return flushed[i].errorNumber;
        }
    }
    const int errorNumber = flushFileSystemOf(path);
    if (count < ROOM) {
        flushed[count++] = {device, errorNumber};
    }
    return errorNumber;
}

} // namespace yammle
