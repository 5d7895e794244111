// The regular files of a batch, written and closed unflushed under temporary names, flushed to
// disk with one syncfs per file system and only then renamed into place.
#pragma once

#include "file/AtomicFile.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace yammle {

// Replaces one flush per file by one per file system while keeping AtomicFile's promise: a file
// appears under its final name only once all of its data is on disk, so a crash never leaves a
// half file there. Files never put into place are removed when the batch ends.
class OutputBatch {
  public:
    // What a stop signal does with the files added before putInPlace(): puts each into place
    // (the finished files of a batch are kept), or removes them all (files that make one
    // output, such as a sound and its manifest, are left all or none). One AllOrNone batch at
    // a time.
    enum class OnStop { KeepFinished, AllOrNone };

    explicit OutputBatch(OnStop onStop = OnStop::KeepFinished);
    ~OutputBatch();
    OutputBatch(const OutputBatch&) = delete;
    OutputBatch& operator=(const OutputBatch&) = delete;

    // Takes a file written in full and closed by closeUnflushed(), to be put into place by
    // putInPlace(); name is the output's name as the user gave it.
    void add(std::unique_ptr<AtomicFile> file, std::filesystem::path name);

    // Flushes the file systems of the files added, once each, then renames the files into place
    // in the order they were added. On false, failedName() and error() say which and why; the
    // files renamed before it stay in place, it and the rest are removed (all of them when a
    // flush failed).
    [[nodiscard]] bool putInPlace();

    [[nodiscard]] const std::filesystem::path& failedName() const { return failed; }
    [[nodiscard]] const std::string& error() const { return lastError; }

  private:
    bool failWith(const std::filesystem::path& name, std::string reason);

    OnStop onStop;
    std::vector<std::pair<std::unique_ptr<AtomicFile>, std::filesystem::path>> pending;
    std::filesystem::path failed;
    std::string lastError;
};

} // namespace yammle
