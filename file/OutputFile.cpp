// An output written the way its target needs: a regular file replaced atomically, a device,
// pipe, socket or standard output written in place.
#include "file/OutputFile.h"

#include "file/OutputTarget.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace yammle {

// The batch is not owned and must still exist when commit() hands the file to it. With a null
// batch, commit() finishes the file by itself.
OutputFile::OutputFile(std::filesystem::path name, OutputBatch* batch, FileRole role)
    : name(std::move(name)), batch(batch), role(role) {}

OutputFile::~OutputFile() {
    closeDirect();
}

// Takes the error number by value, because closing the descriptor may change errno.
bool OutputFile::fail(int errorNumber) {
    lastError = std::strerror(errorNumber);
    closeDirect();
    return false;
}

// Setting -1 makes a second call harmless; the system may already have given the old number to
// another file.
void OutputFile::closeDirect() {
    if (directDescriptor >= 0) {
        ::close(directDescriptor);
        directDescriptor = -1;
    }
}

bool OutputFile::open() {
    OutputTarget target;
    if (!resolveOutputTarget(name, target, lastError)) {
        return false;
    }
    if (target.kind == OutputTarget::Kind::File) {
        atomic = std::make_unique<AtomicFile>(target.path, role);
        if (!atomic->open()) {
            lastError = atomic->error();
            return false;
        }
        return true;
    }
    if (target.kind == OutputTarget::Kind::Descriptor) {
        // A duplicate is used so that closing it leaves the target's own descriptor, such as
        // standard output, open.
        directDescriptor = ::fcntl(target.descriptor, F_DUPFD_CLOEXEC, 0);
        return directDescriptor >= 0 || fail(errno);
    }
    // Without O_NONBLOCK, opening a FIFO waits for a reader for ever.
    directDescriptor = ::open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (directDescriptor < 0) {
        // ENXIO is how a non-blocking open for writing reports a FIFO without a reader.
        if (errno == ENXIO) {
            lastError = "no program reads from it";
            return false;
        }
        return fail(errno);
    }
    // Blocking is restored once the open is done: otherwise a full pipe would make write() fail
    // with EAGAIN instead of waiting.
    const int flags = ::fcntl(directDescriptor, F_GETFL);
    if (flags < 0 || ::fcntl(directDescriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return fail(errno);
    }
    return true;
}

int OutputFile::descriptor() const {
    return atomic ? atomic->descriptor() : directDescriptor;
}

bool OutputFile::seekable() const {
    // Moving by 0 from the current position changes nothing, but fails on a pipe or socket.
    return ::lseek(descriptor(), 0, SEEK_CUR) >= 0;
}

bool OutputFile::write(std::string_view bytes) {
    if (atomic) {
        if (!atomic->write(bytes)) {
            lastError = atomic->error();
            return false;
        }
        return true;
    }
    // One call may take only part of the bytes: if 4 of 10 are written, the loop goes on with the
    // other 6. EINTR means none were taken, so the same bytes are tried again.
    while (!bytes.empty()) {
        const ssize_t written = ::write(directDescriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(errno);
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool OutputFile::commit() {
    if (atomic) {
        if (!(batch != nullptr ? atomic->closeUnflushed() : atomic->commit())) {
            lastError = atomic->error();
            return false;
        }
        if (batch != nullptr) {
            // The batch owns the file from here on and this object has no descriptor left, so
            // nothing may be written after commit().
            batch->add(std::move(atomic), name);
        }
        return true;
    }
    const int closed = ::close(directDescriptor);
    // Cleared before fail() runs, so that closeDirect() doesn't close the same number twice.
    directDescriptor = -1;
    return closed == 0 || fail(errno);
}

bool writeOutputFile(const std::filesystem::path& name, std::span<const std::byte> bytes) {
    OutputFile file(name);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The first step that fails stops the rest, and the caller learns only that it failed, not
    // why.
    return file.open() && file.write(text) && file.commit();
}

} // namespace yammle
