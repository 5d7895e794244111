// Replacing a file all at once: write a temporary file beside it, then rename it into place.
#include "file/AtomicFileWrite.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// Follows a link to its target, fills a new file in that target's folder and renames it over the
// target; one folder keeps both names on one file system, which rename needs. The flush, the
// copied mode and the close all come before the rename, and one failure among them rules it out.
// From the moment the temporary file exists, every failure ends in its unlink.
constexpr int NAME_TRIES = 100;

// Loops over partial writes and interruptions.
bool writeFully(int descriptor, std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

// Creates a file that did not exist before in folder, named after the process and a try
// number; -1 on failure.
int createTemporaryFile(const std::filesystem::path& folder, std::filesystem::path& created) {
    for (int tries = 0; tries < NAME_TRIES; ++tries) {
        created = folder /
                  (".yammle-" + std::to_string(::getpid()) + "-" + std::to_string(tries) + ".tmp");
        const int descriptor =
            ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a taken name moves on to the next number. Another error, such as a folder that does
        // not exist, would meet each name alike, so it is returned at once.
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    return -1;
}

} // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes) {
    std::error_code error;
    std::filesystem::path target = path;
    // A rename onto a link would replace the link and leave the file behind it as it was.
    if (std::filesystem::is_symlink(path, error)) {
        target = std::filesystem::weakly_canonical(path, error);
        if (error) {
            return false;
        }
    }

    struct stat existing {};
    const bool replacing = ::stat(target.c_str(), &existing) == 0;
    // A rename asks for write permission on the folder, not on the file it replaces, so a
    // read-only file has to be refused here.
    if (replacing && ::access(target.c_str(), W_OK) != 0) {
        return false;
    }

    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::filesystem::path temporary;
    const int descriptor = createTemporaryFile(folder, temporary);
    if (descriptor < 0) {
        return false;
    }
    bool complete = writeFully(descriptor, bytes) && ::fsync(descriptor) == 0;
    if (complete && replacing) {
        // Unlike the mode given to open, this one is not cut down by the umask. The mask 07777
        // drops the file type bits from st_mode.
        complete = ::fchmod(descriptor, existing.st_mode & 07777) == 0;
    }
    // The close stands before the && so that the descriptor is released even when an earlier step
    // failed.
    complete = ::close(descriptor) == 0 && complete;
    if (complete && ::rename(temporary.c_str(), target.c_str()) == 0) {
        return true;
    }
    ::unlink(temporary.c_str());
    return false;
}
