// Where voices are found: the user's voice folder and the built-in library beside the program.
#include "file/VoiceLibrary.h"

#include <cstdlib>
#include <map>

namespace yammle {

namespace {

std::filesystem::path userDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
        return dataHome;
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "") / ".local" / "share";
}

bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

void addVoicesOf(const std::filesystem::path& folder, bool builtIn,
                 std::map<std::string, ListedVoice>& voices) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() == VOICE_FILE_EXTENSION && isRegularFile(path)) {
            const std::string name = path.stem().string();
            voices[name] = ListedVoice{name, path, builtIn};
        }
    }
}

} // namespace

VoiceFolders voiceFolders() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return {userDataFolder() / "yammle" / "voices", builtInVoiceFolder(executable)};
}

std::filesystem::path builtInVoiceFolder(const std::filesystem::path& executable) {
    return executable.parent_path().parent_path() / "share" / "yammle" / "voices";
}

std::optional<std::filesystem::path> findVoiceFile(std::string_view nameOrPath,
                                                   const VoiceFolders& folders) {
    const std::filesystem::path given(nameOrPath);
    if (isRegularFile(given) || nameOrPath.find('/') != std::string_view::npos ||
        given.extension() == VOICE_FILE_EXTENSION) {
        return given;
    }
    const std::string fileName = std::string(nameOrPath) + std::string(VOICE_FILE_EXTENSION);
    for (const std::filesystem::path& folder : {folders.user, folders.builtIn}) {
        if (isRegularFile(folder / fileName)) {
            return folder / fileName;
        }
    }
    return std::nullopt;
}

std::vector<ListedVoice> listVoices(const VoiceFolders& folders) {
    std::map<std::string, ListedVoice> byName;
    addVoicesOf(folders.builtIn, true, byName);
    addVoicesOf(folders.user, false, byName);
    std::vector<ListedVoice> voices;
    for (auto& [name, voice] : byName) {
        voices.push_back(std::move(voice));
    }
    return voices;
}

} // namespace yammle
