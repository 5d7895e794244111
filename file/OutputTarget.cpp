// Where writing to an output name really goes: a regular file replaced atomically, or a
// device, pipe or socket written directly.
#include "file/OutputTarget.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace yammle {

namespace {

constexpr int MOST_LINKS_FOLLOWED = 40; // as the kernel allows in one path

// The descriptor a name stands for, or -1. Such names are links that the kernel resolves to
// the open file itself (a pipe has no other name), so they are never followed by hand.
int namedDescriptor(const std::filesystem::path& name) {
    if (name == "-" || name == "/dev/stdout") {
        return STDOUT_FILENO;
    }
    if (name == "/dev/stderr") {
        return STDERR_FILENO;
    }
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        const std::string text = name.string();
        if (text.starts_with(folder)) {
            int descriptor = -1;
            const char* digits = text.c_str() + folder.size();
            const auto [end, error] =
                std::from_chars(digits, text.c_str() + text.size(), descriptor);
            return error == std::errc() && end == text.c_str() + text.size() && end != digits
                       ? descriptor
                       : -1;
        }
    }
    return -1;
}

// The name after following every link of the last component; the folders above it are left
// as written, since the kernel follows them on every access.
bool followLinks(std::filesystem::path name, std::filesystem::path& followed, std::string& error) {
    for (int hop = 0; hop < MOST_LINKS_FOLLOWED; ++hop) {
        struct stat status {};
        if (namedDescriptor(name) >= 0 || ::lstat(name.c_str(), &status) != 0 ||
            !S_ISLNK(status.st_mode)) {
            followed = name;
            return true;
        }
        std::array<char, 4096> text{};
        const ssize_t length = ::readlink(name.c_str(), text.data(), text.size() - 1);
        if (length < 0) {
            error = std::strerror(errno);
            return false;
        }
        const std::filesystem::path linked(std::string(text.data(), static_cast<size_t>(length)));
        name = linked.is_absolute() ? linked : name.parent_path() / linked;
    }
    error = std::strerror(ELOOP);
    return false;
}

} // namespace

bool resolveOutputTarget(const std::filesystem::path& name, OutputTarget& target,
                         std::string& error) {
    std::filesystem::path followed;
    if (!followLinks(name, followed, error)) {
        return false;
    }
    if (const int descriptor = namedDescriptor(followed); descriptor >= 0) {
        target = {OutputTarget::Kind::Descriptor, followed, descriptor};
        return true;
    }
    struct stat status {};
    if (::stat(followed.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            error = std::strerror(errno);
            return false;
        }
        target = {OutputTarget::Kind::File, followed, -1};
        return true;
    }
    if (S_ISREG(status.st_mode)) {
        target = {OutputTarget::Kind::File, followed, -1};
    } else if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
        target = {OutputTarget::Kind::Device, followed, -1};
    } else if (S_ISDIR(status.st_mode)) {
        error = std::strerror(EISDIR);
        return false;
    } else {
        error = "it is a block device, which is never written";
        return false;
    }
    return true;
}

} // namespace yammle
