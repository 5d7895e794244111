// Which file a name reads or writes, so that every way of naming one file compares equal.
#include "file/FileIdentity.h"

#include "file/OutputTarget.h"

#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace yammle {

namespace {

// Major 1, minor 3: /dev/null, or a copy of it made with mknod.
bool isNullDevice(const struct stat& status) {
    return S_ISCHR(status.st_mode) && status.st_rdev == makedev(1, 3);
}

std::optional<FileIdentity> identityOf(const struct stat& status) {
    if (isNullDevice(status)) {
        return std::nullopt;
    }
    return FileIdentity{status.st_dev, status.st_ino, {}};
}

} // namespace

size_t FileIdentityHash::operator()(const FileIdentity& identity) const {
    const size_t numbers =
        std::hash<dev_t>()(identity.device) * 31 + std::hash<ino_t>()(identity.inode);
    return numbers ^ std::hash<std::string>()(identity.futureName);
}

std::optional<FileIdentity> outputFileIdentity(const std::filesystem::path& name) {
    OutputTarget target;
    std::string error;
    if (!resolveOutputTarget(name, target, error)) {
        return std::nullopt;
    }
    if (target.kind == OutputTarget::Kind::Descriptor) {
        return descriptorFileIdentity(target.descriptor);
    }
    struct stat status {};
    if (::stat(target.path.c_str(), &status) == 0) {
        return identityOf(status);
    }
    // Not there yet: the folders above it may still be links or hold "..", which the folder's
    // own identity sees through.
    const std::filesystem::path folder =
        target.path.has_parent_path() ? target.path.parent_path() : ".";
    if (::stat(folder.c_str(), &status) == 0) {
        return FileIdentity{status.st_dev, status.st_ino, target.path.filename().string()};
    }
    std::error_code failure;
    const std::filesystem::path absolute = std::filesystem::absolute(target.path, failure);
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, failure);
    if (failure) {
        return std::nullopt;
    }
    return FileIdentity{0, 0, resolved.string()};
}

std::optional<FileIdentity> inputFileIdentity(const std::filesystem::path& name) {
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return identityOf(status);
}

std::optional<FileIdentity> descriptorFileIdentity(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        return std::nullopt;
    }
    return identityOf(status);
}

} // namespace yammle
