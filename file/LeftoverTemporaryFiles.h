// Removing the temporary files that runs which ended without cleaning up (killed ones) left in
// a folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace yammle {

struct LeftoverRemoval {
    int32_t removed = 0;
    std::vector<std::filesystem::path> notRemoved; // with the folder's name before them
    std::string reason;                            // why the first of them was not removed
};

// Removes from folder every regular file of this user named by temporaryFileTemplate whose
// writing process no longer exists, adding to removal what it removed and what it could not.
// Another name, a folder, a link, another user's file and the file of a process that still
// runs are left alone; so is a folder that cannot be read.
void removeLeftoverTemporaryFiles(const std::filesystem::path& folder, LeftoverRemoval& removal);

} // namespace yammle
