// The regular files of a batch, written and closed unflushed under temporary names, flushed to
// disk with one syncfs per file system and only then renamed into place.
#include "file/OutputBatch.h"

namespace yammle {

OutputBatch::OutputBatch(OnStop onStop) : onStop(onStop) {
    if (onStop == OnStop::AllOrNone) {
        holdFinishedFiles();
    }
}

OutputBatch::~OutputBatch() {
    pending.clear(); // before the files are released, so that a stop signal never finds one
    if (onStop == OnStop::AllOrNone) {
        releaseHeldFiles();
    }
}

void OutputBatch::add(std::unique_ptr<AtomicFile> file, std::filesystem::path name) {
    pending.emplace_back(std::move(file), std::move(name));
}

bool OutputBatch::failWith(const std::filesystem::path& name, std::string reason) {
    failed = name;
    lastError = std::move(reason);
    pending.clear(); // each file not yet renamed removes its temporary file
    return false;
}

bool OutputBatch::putInPlace() {
    // All are finished: from here on a stop signal puts the rest into place.
    if (onStop == OnStop::AllOrNone) {
        releaseHeldFiles();
    }
    FileSystemFlushes flushes;
    for (const auto& [file, name] : pending) {
        if (!file->flushFileSystem(flushes)) {
            return failWith(name, file->error());
        }
    }
    for (auto& [file, name] : pending) {
        if (!file->renameIntoPlace()) {
            return failWith(name, file->error());
        }
        file.reset();
    }
    pending.clear();
    return true;
}

} // namespace yammle
