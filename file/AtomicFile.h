// Replacing a file all at once: write a temporary file beside it, then rename it into place.
#pragma once

#include "file/FileSystemFlushes.h"
#include "file/TemporaryFileRegistry.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace yammle {

// An output file written under a temporary name in its target's folder and renamed into
// place by commit(). Until commit() succeeds the target is untouched: a failed or abandoned
// write removes the temporary file and leaves any existing file of the target's name as it
// was. A replaced file keeps its permissions; a file that may not be written is not
// replaced; when the target is a symbolic link, the file it points to is replaced.
class AtomicFile {
  public:
    explicit AtomicFile(std::filesystem::path target, FileRole role = FileRole::Output);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file. On false, error() says why.
    [[nodiscard]] bool open();

    // The temporary file's descriptor, valid between open() and commit() or closeUnflushed().
    [[nodiscard]] int descriptor() const { return fileDescriptor; }

    [[nodiscard]] bool write(std::string_view bytes);

    // Flushes the data to disk, closes the file and renames it to the target.
    [[nodiscard]] bool commit();

    // commit() in three steps, for files flushed to disk together (OutputBatch). Closes the
    // file without flushing it, under its temporary name; from then on a stop signal flushes
    // it and puts it into place instead of removing it.
    [[nodiscard]] bool closeUnflushed();
    // After closeUnflushed(): flushes the file system that holds the file, unless flushes
    // already did.
    [[nodiscard]] bool flushFileSystem(FileSystemFlushes& flushes);
    // Once the data is on disk: renames the file to the target.
    [[nodiscard]] bool renameIntoPlace();

    // The reason for the last failure, e.g. "No space left on device".
    [[nodiscard]] const std::string& error() const { return lastError; }

  private:
    bool fail();
    bool failWith(int errorNumber);
    void discard();

    std::filesystem::path target;
    std::string temporaryPath;
    int fileDescriptor = -1;
    dev_t device = 0; // the file system that holds the file
    FileRole role;
    std::string lastError;
};

} // namespace yammle
