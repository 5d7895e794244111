// Which file a name reads or writes, so that every way of naming one file compares equal.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace yammle {

// A file that exists is its device and inode, whatever name, link or hard link reaches it; a
// file not yet created is its name in the folder that would hold it (that folder's device and
// inode), or in a folder not there either, its absolute name after following links and "..".
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    std::string futureName; // only for a file that does not exist yet

    bool operator==(const FileIdentity&) const = default;
};

struct FileIdentityHash {
    [[nodiscard]] size_t operator()(const FileIdentity& identity) const;
};

// The file that writing to name touches (see resolveOutputTarget): "-", /dev/stdout and
// /dev/fd/N are the file of the open descriptor. None for a name that cannot be written (the
// write reports why) and for the null device, which keeps nothing and so is never a clash.
[[nodiscard]] std::optional<FileIdentity> outputFileIdentity(const std::filesystem::path& name);

// The file that reading name opens; none when it does not exist or is the null device.
[[nodiscard]] std::optional<FileIdentity> inputFileIdentity(const std::filesystem::path& name);

// The file an open descriptor of this process writes to; none when it is closed or the null
// device.
[[nodiscard]] std::optional<FileIdentity> descriptorFileIdentity(int descriptor);

} // namespace yammle
