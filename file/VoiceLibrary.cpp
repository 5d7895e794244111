// Where voices are found: the user's voice folder and the built-in library beside the program.
#include "file/VoiceLibrary.h"

#include <cstdlib>
#include <map>
#include <pwd.h>
#include <unistd.h>

namespace yammle {

namespace {

// Takes getenv's result as it comes: the null test must stay first, because a path cannot be built
// from a null pointer. A variable set to nothing is not absolute either.
bool isAbsolute(const char* path) {
    return path != nullptr && std::filesystem::path(path).is_absolute();
}

// $XDG_DATA_HOME, else .local/share in $HOME, else in the home folder the account names;
// nothing when there is none, rather than a folder relative to wherever the program runs.
std::filesystem::path userDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (isAbsolute(dataHome)) {
        return dataHome;
    }
    const char* home = std::getenv("HOME");
    if (!isAbsolute(home)) {
        // getpwuid gives null when the user has no account entry. Its result lies in storage that
        // a later call may overwrite, so home is used up before this function returns.
        const passwd* account = getpwuid(getuid());
        home = account != nullptr ? account->pw_dir : nullptr;
    }
    if (!isAbsolute(home)) {
        return {};
    }
    return std::filesystem::path(home) / ".local" / "share";
}

// Follows symbolic links, so a link to a voice file counts, and a folder named "x.json" does not.
// Errors give false instead of an exception.
bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

void addVoicesOf(const std::filesystem::path& folder, bool builtIn,
                 std::map<std::string, ListedVoice>& voices) {
    if (folder.empty()) {
        return;
    }
    std::error_code error;
    // When the folder cannot be opened, the iterator equals the end and no voices are added;
    // unreadableVoiceFolders is what reports the reason.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() == VOICE_FILE_EXTENSION && isRegularFile(path)) {
            const std::string name = path.stem().string();
            // Replaces an entry of the same name, which listVoices relies on.
            voices[name] = ListedVoice{name, path, builtIn};
        }
    }
}

} // namespace

VoiceFolders voiceFolders() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path dataFolder = userDataFolder();
    // An empty data folder must stay empty: appending to it would give the relative path
    // "yammle/voices", and the other functions here skip a user folder only when it is empty.
    return {dataFolder.empty() ? dataFolder : dataFolder / "yammle" / "voices",
            builtInVoiceFolder(executable)};
}

// Works on the path's text alone: /usr/bin/yammle gives /usr/share/yammle/voices.
std::filesystem::path builtInVoiceFolder(const std::filesystem::path& executable) {
    return executable.parent_path().parent_path() / "share" / "yammle" / "voices";
}

std::optional<std::filesystem::path> findVoiceFile(std::string_view nameOrPath,
                                                   const VoiceFolders& folders) {
    const std::filesystem::path given(nameOrPath);
    // Something that looks like a path is returned even if no such file exists, so that reading it
    // can give the reason. A plain name is first tried as a file in the working directory, ahead
    // of both folders.
    if (isRegularFile(given) || nameOrPath.find('/') != std::string_view::npos ||
        given.extension() == VOICE_FILE_EXTENSION) {
        return given;
    }
    const std::string fileName = std::string(nameOrPath) + std::string(VOICE_FILE_EXTENSION);
    for (const std::filesystem::path& folder : {folders.user, folders.builtIn}) {
        if (!folder.empty() && isRegularFile(folder / fileName)) {
            return folder / fileName;
        }
    }
    return std::nullopt;
}

std::vector<UnreadableFolder> unreadableVoiceFolders(const VoiceFolders& folders) {
    std::vector<UnreadableFolder> problems;
    for (const std::filesystem::path& folder : {folders.user, folders.builtIn}) {
        if (folder.empty()) {
            continue;
        }
        std::error_code error;
        const std::filesystem::directory_iterator entries(folder, error);
        // A folder that does not exist is normal and passed over; others, such as one without read
        // permission, are listed with the system's message.
        if (error && error != std::errc::no_such_file_or_directory) {
            problems.push_back({folder, error.message()});
        }
    }
    return problems;
}

std::vector<ListedVoice> listVoices(const VoiceFolders& folders) {
    std::map<std::string, ListedVoice> byName;
    // The built-in folder must come first, so that a user's voice of the same name overwrites its
    // entry. The map's order gives the sorting.
    addVoicesOf(folders.builtIn, true, byName);
    addVoicesOf(folders.user, false, byName);
    std::vector<ListedVoice> voices;
    for (auto& [name, voice] : byName) {
        voices.push_back(std::move(voice));
    }
    return voices;
}

} // namespace yammle
