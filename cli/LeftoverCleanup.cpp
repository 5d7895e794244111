// Before a run writes: the temporary files that killed runs left where it writes are removed.
#include "cli/LeftoverCleanup.h"

#include "file/LeftoverTemporaryFiles.h"
#include "file/OutputTarget.h"

#include <cstdint>
#include <set>
#include <string>

namespace yammle {

namespace {

// The folders that writing the outputs creates temporary files in, each once.
std::set<std::filesystem::path> outputFolders(const std::vector<std::filesystem::path>& outputs) {
    std::set<std::filesystem::path> folders;
    for (const std::filesystem::path& output : outputs) {
        OutputTarget target;
        std::string error;
        // An output that cannot be resolved adds no folder, and its error text is dropped here.
        if (resolveOutputTarget(output, target, error) && target.kind == OutputTarget::Kind::File) {
            // Normalizing makes different spellings one set entry: a/./b and a/b both become a/b,
            // so that folder is cleaned once.
            const std::filesystem::path folder = target.path.parent_path().lexically_normal();
            // A bare file name such as x.wav has an empty parent path; "." stands for it, the
            // value folderName tests for.
            folders.insert(folder.empty() ? std::filesystem::path(".") : folder);
        }
    }
    return folders;
}

std::string filesCounted(size_t count) {
    return std::to_string(count) + (count == 1 ? " temporary file" : " temporary files");
}

// A name the shell takes as it is, whatever its characters.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        // A single quote cannot stand inside single quotes, so it closes them, adds an escaped
        // quote and reopens them: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string folderName(const std::filesystem::path& folder) {
    return folder == "." ? std::string("the current folder") : folder.string();
}

} // namespace

void removeLeftoversOrReport(const std::vector<std::filesystem::path>& outputs, Console& console) {
    LeftoverRemoval removal;
    std::string cleaned; // the folders something was removed from
    for (const std::filesystem::path& folder : outputFolders(outputs)) {
        // The same removal goes through all folders, so its count is a running total. Only a rise
        // names the folder: 2 before and 2 after leaves it out of the note.
        const int32_t before = removal.removed;
        removeLeftoverTemporaryFiles(folder, removal);
        if (removal.removed > before) {
            cleaned += (cleaned.empty() ? "" : ", ") + folderName(folder);
        }
    }
    if (removal.removed > 0) {
        console.message("yammle: note: removed " +
                        filesCounted(static_cast<size_t>(removal.removed)) +
                        " that killed runs left in " + cleaned);
    }
    // Tested apart from the removed count, since one run can remove some files and fail on others;
    // both messages then appear.
    if (!removal.notRemoved.empty()) {
        // The -- ends rm's options, so a path that starts with a dash is still taken as a file.
        std::string command = "rm -f --";
        for (const std::filesystem::path& path : removal.notRemoved) {
            command += ' ';
            command += shellQuoted(path.string());
        }
        console.message("yammle: warning: cannot remove " +
                        filesCounted(removal.notRemoved.size()) + " that killed runs left (" +
                        removal.reason + "); remove them with: " + command);
    }
}

} // namespace yammle
