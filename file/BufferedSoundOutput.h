// libsndfile's writes to a seekable file gathered into large writes.
#pragma once

#include <cstddef>
#include <sndfile.h>
#include <vector>

namespace yammle {

// libsndfile writes a file in pieces of a few kilobytes, and the kernel's cost of a write goes
// by the call as much as by the byte. This gathers consecutive writes into one buffer and hands
// it to the file descriptor in one write when it would overflow, when libsndfile seeks or reads,
// and at flush(). Positions are the file's own: the descriptor's offset is not used.
class BufferedSoundOutput {
  public:
    // descriptor: a seekable file open for writing (and reading), positioned at its start.
    explicit BufferedSoundOutput(int descriptor);

    // The callbacks libsndfile's virtual I/O calls with this object as user data.
    static SF_VIRTUAL_IO& callbacks();

    // Writes what is still gathered. False on failure, now or earlier, with errno saying why.
    [[nodiscard]] bool flush();

  private:
    // Where libsndfile's next byte goes, gathered bytes included.
    sf_count_t position() const;
    sf_count_t fileLength() const;
    sf_count_t seek(sf_count_t offset, int whence);
    sf_count_t read(void* data, sf_count_t count);
    sf_count_t write(const void* data, sf_count_t count);
    // Writes size bytes at gatheredStart_ and moves it past them.
    bool writeOut(const std::byte* bytes, size_t size);

    int descriptor_;
    std::vector<std::byte> gathered_; // the bytes from gatheredStart_ on, not yet written
    sf_count_t gatheredStart_ = 0;
    sf_count_t writtenLength_ = 0; // the file's length on disk
    int failure_ = 0;              // the errno of a failed write: every later one fails too
};

} // namespace yammle
