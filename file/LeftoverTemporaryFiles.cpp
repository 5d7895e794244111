// Removing the temporary files that runs which ended without cleaning up (killed ones) left in
// a folder.
#include "file/LeftoverTemporaryFiles.h"

#include "file/TemporaryFileName.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace yammle {

namespace {

bool processEnded(pid_t process) {
    return ::kill(process, 0) != 0 && errno == ESRCH;
}

// A regular file, not a link, that belongs to this user.
bool ownRegularFile(int folderDescriptor, const char* name) {
    struct stat status {};
    return ::fstatat(folderDescriptor, name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
}

} // namespace

void removeLeftoverTemporaryFiles(const std::filesystem::path& folder, LeftoverRemoval& removal) {
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(
        ::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    if (!entries) {
        return;
    }
    const int folderDescriptor = ::dirfd(entries.get());
    // Every name is read before any is removed: a folder read while it changes may skip names.
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(entries.get())) {
        const std::optional<pid_t> writer = temporaryFileWriter(entry->d_name);
        if (writer && processEnded(*writer) && ownRegularFile(folderDescriptor, entry->d_name)) {
            leftovers.emplace_back(entry->d_name);
        }
    }
    std::sort(leftovers.begin(), leftovers.end());
    for (const std::string& name : leftovers) {
        if (::unlinkat(folderDescriptor, name.c_str(), 0) == 0) {
            ++removal.removed;
            continue;
        }
        if (removal.notRemoved.empty()) {
            removal.reason = std::strerror(errno);
        }
        removal.notRemoved.push_back(folder / name);
    }
}

} // namespace yammle
