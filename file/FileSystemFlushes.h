// Flushing the file system of many files once each, with syncfs, in a way a signal handler
// may use.
#pragma once

#include <array>
#include <cstddef>
#include <sys/types.h>

namespace yammle {

// Remembers which file systems were flushed and how that went, so that a batch of files on one
// file system costs one flush. Allocates nothing; a file system beyond its fixed room is
// flushed once per file instead.
class FileSystemFlushes {
  public:
    // Flushes the file system (device) that holds the closed file at path, unless that was
    // done before. Returns 0 or the error number of the flush.
    [[nodiscard]] int flush(dev_t device, const char* path);

  private:
    struct Flushed {
        dev_t device = 0;
        int errorNumber = 0;
    };
    static constexpr size_t ROOM = 8;
    std::array<Flushed, ROOM> flushed{};
    size_t count = 0;
};

} // namespace yammle
