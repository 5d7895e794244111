// The starting folder of the Open and Save dialogs.
#include "file/DefaultDirectory.h"

#include "file/SequenceFile.h"

#include <filesystem>
#include <system_error>

namespace yammle {

namespace {

// Prefers the folder of the running program and falls back to the working directory. One function
// asks the system for the three paths, the other decides on their text alone. Folders are compared
// as plain strings, so both sides must end in '/'; an empty folder stays empty, because adding '/'
// would turn it into the root.
std::string withSeparator(std::string_view folder) {
    std::string result(folder);
    if (!result.empty() && result.back() != '/') {
        result += '/';
    }
    return result;
}

} // namespace

std::string chooseDefaultDirectory(std::string_view programPath, std::string_view tempDirectory,
                                   std::string_view workingDirectory) {
    const size_t lastSeparator = programPath.rfind('/');
    // An unreadable program link arrives here as an empty path.
    if (lastSeparator == std::string_view::npos) {
        return withSeparator(workingDirectory);
    }
    // For "/opt/app/run" the last '/' is at 8, which gives "/opt/app/".
    const std::string_view programFolder = programPath.substr(0, lastSeparator + 1);
    // Only the temporary directory itself matches: a program in "/tmp/x/" keeps its own folder.
    if (programFolder == withSeparator(tempDirectory)) {
        return withSeparator(workingDirectory);
    }
    return std::string(programFolder);
}

std::string defaultDirectory() {
    std::error_code error;
    const std::string programPath = std::filesystem::read_symlink("/proc/self/exe", error).string();
    // The executable's path has its links resolved; the temporary directory is compared in the
    // same form.
    std::filesystem::path tempDirectory = std::filesystem::temp_directory_path(error);
    if (!error) {
        tempDirectory = std::filesystem::weakly_canonical(tempDirectory, error);
    }
    // An empty text equals no program folder, since those hold at least a '/'.
    const std::string tempText = error ? std::string() : tempDirectory.string();
    const std::string workingDirectory = std::filesystem::current_path(error).string();
    return chooseDefaultDirectory(programPath, tempText, error ? std::string() : workingDirectory);
}

} // namespace yammle
