// An output written the way its target needs: a regular file replaced atomically, a device,
// pipe, socket or standard output written in place.
#pragma once

#include "file/AtomicFile.h"
#include "file/OutputBatch.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace yammle {

class OutputFile {
  public:
    // With a batch, a regular file is put into place by the batch, after its flush.
    explicit OutputFile(std::filesystem::path name, OutputBatch* batch = nullptr,
                        FileRole role = FileRole::Output);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens the target for writing; a pipe nobody reads fails at once instead of waiting.
    // On false, error() says why.
    [[nodiscard]] bool open();

    // Valid between open() and commit().
    [[nodiscard]] int descriptor() const;

    // False for pipes, sockets and terminals: the bytes can only be written in order.
    [[nodiscard]] bool seekable() const;
    // True when the target is a regular file: the descriptor is then a new, empty file of its
    // own, at its start, that commit() puts into place.
    [[nodiscard]] bool writesNewFile() const { return atomic != nullptr; }

    [[nodiscard]] bool write(std::string_view bytes);

    // Puts a regular file into place, or closes it unflushed and hands it to the batch; closes
    // a device, checking that every byte got out.
    [[nodiscard]] bool commit();

    [[nodiscard]] const std::string& error() const { return lastError; }

  private:
    bool fail(int errorNumber);
    void closeDirect();

    std::filesystem::path name;
    OutputBatch* batch;
    FileRole role;
    std::unique_ptr<AtomicFile> atomic;
    int directDescriptor = -1;
    std::string lastError;
};

// Writes bytes to name through an OutputFile: true only when every byte got out.
[[nodiscard]] bool writeOutputFile(const std::filesystem::path& name,
                                   std::span<const std::byte> bytes);

} // namespace yammle
