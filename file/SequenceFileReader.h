// Reading a sequence file block by block, so that a file of any size needs little memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace yammle {

// Reads the samples of a sequence file without its trailing element: when the file's size is
// a whole number of samples, its last value is the element Save writes after the sequence and
// is left out; an incomplete final group takes that element's place and is left out instead.
class SequenceFileReader {
  public:
    // Opens a regular file (see openInputFile). On false, error says why.
    [[nodiscard]] bool open(const std::filesystem::path& path, std::string& error);
    ~SequenceFileReader();

    // Fills the front of block with the next samples and returns how many (0 at the end), or
    // -1 on a read error, with error saying why.
    [[nodiscard]] int64_t read(std::span<double> block, std::string& error);

    // Known after the end: the bytes of an incomplete final group (0 to 7), and whether a
    // trailing element was left out.
    [[nodiscard]] int64_t incompleteBytes() const { return leftoverBytes; }
    [[nodiscard]] bool trailingElementLeftOut() const { return trailingLeftOut; }

  private:
    int descriptor = -1;
    std::vector<unsigned char> bytes;
    size_t pendingBytes = 0; // read but not yet handed out, at the front of bytes
    bool ended = false;
    int64_t leftoverBytes = 0;
    bool trailingLeftOut = false;
};

} // namespace yammle
