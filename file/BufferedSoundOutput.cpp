// libsndfile's writes to a seekable file gathered into large writes.
#include "file/BufferedSoundOutput.h"

#include "core/Prefault.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace yammle {

namespace {

// Large enough that a write's fixed cost no longer counts; a 2 s sequence at 16 bits is 172 KiB.
constexpr size_t GATHERED_BYTES = size_t{256} << 10;

BufferedSoundOutput& self(void* userData) {
    return *static_cast<BufferedSoundOutput*>(userData);
}

} // namespace

// The reserved capacity is the limit that write() checks against. The starting length comes from
// the file itself, so that fileLength() also counts bytes already there.
BufferedSoundOutput::BufferedSoundOutput(int descriptor) : descriptor_(descriptor) {
    reserveMapped(gathered_, GATHERED_BYTES);
    struct stat status {};
    if (fstat(descriptor_, &status) == 0) {
        writtenLength_ = status.st_size;
    }
}

// One table serves all objects, since each call brings its own object as user data. The entries
// must keep the field order of SF_VIRTUAL_IO: length, seek, read, write, tell.
SF_VIRTUAL_IO& BufferedSoundOutput::callbacks() {
    static SF_VIRTUAL_IO io{
        [](void* user) { return self(user).fileLength(); },
        [](sf_count_t offset, int whence, void* user) { return self(user).seek(offset, whence); },
        [](void* data, sf_count_t count, void* user) { return self(user).read(data, count); },
        [](const void* data, sf_count_t count, void* user) {
            return self(user).write(data, count);
        },
        [](void* user) { return self(user).position(); },
    };
    return io;
}

// Each round continues where the last one stopped. With gatheredStart_ at 1000 and 300 bytes, a
// first pwrite that takes 200 is followed by one for 100 bytes at 1200, and gatheredStart_ ends at
// 1300. On failure it stays at 1000.
bool BufferedSoundOutput::writeOut(const std::byte* bytes, size_t size) {
    if (failure_ != 0) {
        // errno is set again because callers clear it or make other calls between the failed write
        // and the moment they ask for the reason.
        errno = failure_;
        return false;
    }
    size_t done = 0;
    while (done < size) {
        const ssize_t wrote = pwrite(descriptor_, bytes + done, size - done,
                                     gatheredStart_ + static_cast<off_t>(done));
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            // A write that takes nothing and gives no reason is a full device.
            failure_ = wrote == 0 ? ENOSPC : errno;
            errno = failure_;
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    gatheredStart_ += static_cast<sf_count_t>(size);
    // After a seek back to rewrite earlier bytes, gatheredStart_ lies before the end, and the file
    // must not seem shorter for it.
    writtenLength_ = std::max(writtenLength_, gatheredStart_);
    return true;
}

bool BufferedSoundOutput::flush() {
    // With nothing gathered this still reports an earlier failure, as writeOut() checks failure_
    // before the size.
    if (!writeOut(gathered_.data(), gathered_.size())) {
        return false;
    }
    gathered_.clear();
    return true;
}

sf_count_t BufferedSoundOutput::position() const {
    return gatheredStart_ + static_cast<sf_count_t>(gathered_.size());
}

sf_count_t BufferedSoundOutput::fileLength() const {
    // Gathered bytes count as if they were on disk: 44 bytes written and 100 gathered after them
    // give 144.
    return std::max(writtenLength_, position());
}

sf_count_t BufferedSoundOutput::seek(sf_count_t offset, int whence) {
    // The gathered bytes belong at the old gatheredStart_, so they must be written before it
    // moves. Once the buffer is empty, gatheredStart_ is also the current position, which the
    // SEEK_CUR case below relies on.
    if (!flush()) {
        return -1;
    }
    const sf_count_t base = whence == SEEK_SET   ? 0
                            : whence == SEEK_END ? fileLength()
                                                 : gatheredStart_;
    if (base + offset < 0) {
        errno = EINVAL;
        return -1;
    }
    gatheredStart_ = base + offset;
    return gatheredStart_;
}

sf_count_t BufferedSoundOutput::read(void* data, sf_count_t count) {
    // Bytes still in the buffer would otherwise be missing from what pread finds in the file.
    if (!flush()) {
        return 0;
    }
    const ssize_t got = pread(descriptor_, data, static_cast<size_t>(count), gatheredStart_);
    if (got <= 0) {
        return 0;
    }
    gatheredStart_ += got;
    return got;
}

// The buffer never grows: libsndfile is C code, which an allocation failure must not unwind.
sf_count_t BufferedSoundOutput::write(const void* data, sf_count_t count) {
    const auto* bytes = static_cast<const std::byte*>(data);
    const auto size = static_cast<size_t>(count);
    // With a capacity of 262144 and 260000 bytes gathered, a piece of 4096 does not fit: the
    // 260000 go out first and the piece starts the next buffer.
    if (gathered_.size() + size > gathered_.capacity() && !flush()) {
        return 0;
    }
    // Such a piece also met the condition above, so the buffer is already empty and the bytes
    // reach the file in order.
    if (size > gathered_.capacity()) {
        return writeOut(bytes, size) ? count : 0;
    }
    gathered_.insert(gathered_.end(), bytes, bytes + size);
    return count;
}

} // namespace yammle
