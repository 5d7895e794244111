// Replacing a file all at once: write a temporary file beside it, then rename it into place.
#include "file/AtomicFile.h"

#include "file/TemporaryFileName.h"
#include "file/TemporaryFileRegistry.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace yammle {

namespace {

// mkstemp creates files readable by the owner only; a new output gets the permissions a
// plainly created file would have.
mode_t createdFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<mode_t>(0666) & ~mask;
}

// The file that writing to path really replaces: the one a symbolic link points to.
std::filesystem::path resolvedTarget(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_symlink(path, error)) {
        const std::filesystem::path linked = std::filesystem::weakly_canonical(path, error);
        if (!error) {
            return linked;
        }
    }
    return path;
}

} // namespace

AtomicFile::AtomicFile(std::filesystem::path target, FileRole role)
    : target(resolvedTarget(target)), role(role) {}

AtomicFile::~AtomicFile() {
    discard();
}

bool AtomicFile::fail() {
    return failWith(errno);
}

bool AtomicFile::failWith(int errorNumber) {
    lastError = std::strerror(errorNumber);
    discard();
    return false;
}

void AtomicFile::discard() {
    if (fileDescriptor >= 0) {
        ::close(fileDescriptor);
        fileDescriptor = -1;
    }
    if (!temporaryPath.empty()) {
        ::unlink(temporaryPath.c_str());
        forgetTemporaryFile(temporaryPath.c_str());
        temporaryPath.clear();
    }
}

bool AtomicFile::open() {
    struct stat existing {};
    const bool replacing = ::stat(target.c_str(), &existing) == 0;
    if (replacing && ::access(target.c_str(), W_OK) != 0) {
        return failWith(errno);
    }
    // A hidden name beside the target, so that the final rename stays within one file system;
    // it names this process, so that a later run can remove it should this one be killed.
    const std::string pattern =
        std::filesystem::path(target)
            .replace_filename(temporaryFileTemplate(target.filename().string()))
            .string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    {
        const StopSignalsHeldBack held;
        fileDescriptor = ::mkstemp(name.data());
        if (fileDescriptor < 0) {
            lastError = std::strerror(errno);
            return false;
        }
        temporaryPath = name.data();
        rememberTemporaryFile(temporaryPath.c_str());
    }
    const mode_t mode = replacing ? existing.st_mode & 07777 : createdFileMode();
    if (::fchmod(fileDescriptor, mode) != 0) {
        return fail();
    }
    return true;
}

bool AtomicFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fileDescriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail();
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool AtomicFile::commit() {
    if (::fsync(fileDescriptor) != 0) {
        return fail();
    }
    return closeUnflushed() && renameIntoPlace();
}

bool AtomicFile::closeUnflushed() {
    struct stat status {};
    if (::fstat(fileDescriptor, &status) != 0) {
        return fail();
    }
    device = status.st_dev;
    const int closed = ::close(fileDescriptor);
    fileDescriptor = -1;
    if (closed != 0) {
        return fail();
    }
    rememberFinishedFile(temporaryPath.c_str(), target.c_str(), device, role);
    return true;
}

bool AtomicFile::flushFileSystem(FileSystemFlushes& flushes) {
    const int errorNumber = flushes.flush(device, temporaryPath.c_str());
    return errorNumber == 0 || failWith(errorNumber);
}

bool AtomicFile::renameIntoPlace() {
    // A stop signal sees the file either still temporary or in place and counted.
    const StopSignalsHeldBack held;
    if (std::rename(temporaryPath.c_str(), target.c_str()) != 0) {
        return fail();
    }
    forgetTemporaryFile(temporaryPath.c_str());
    notePutInPlace(role);
    temporaryPath.clear();
    return true;
}

} // namespace yammle
