// Where voices are found: the user's voice folder and the built-in library beside the program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yammle {

struct VoiceFolders {
    std::filesystem::path user;    // may not exist; empty when the user has no home folder
    std::filesystem::path builtIn; // may not exist
};

// The user's folder is $XDG_DATA_HOME/yammle/voices, or ~/.local/share/yammle/voices when
// XDG_DATA_HOME is unset or not absolute, the home folder being $HOME or, when that is unset or
// not absolute, the one of the user's account; there is none without a home folder. The built-in
// folder is share/yammle/voices beside the folder the program runs from (see builtInVoiceFolder).
[[nodiscard]] VoiceFolders voiceFolders();

// share/yammle/voices under the parent of the executable's folder: the install prefix for an
// installed program, the build folder (which links it to the source tree's voices/) for a
// program run where it was built.
[[nodiscard]] std::filesystem::path builtInVoiceFolder(const std::filesystem::path& executable);

// A voice is named by its file name without ".json".
inline constexpr std::string_view VOICE_FILE_EXTENSION = ".json";

// The file a --voice argument means: a path as given when it names an existing file, contains
// a '/' or ends in ".json"; otherwise NAME.json in the user's folder, else in the built-in one.
// Nothing when a name is found in neither.
[[nodiscard]] std::optional<std::filesystem::path> findVoiceFile(std::string_view nameOrPath,
                                                                 const VoiceFolders& folders);

struct ListedVoice {
    std::string name; // the file name without ".json"
    std::filesystem::path path;
    bool builtIn = false;
};

struct UnreadableFolder {
    std::filesystem::path path;
    std::string reason;
};

// The folders that exist but cannot be listed: their voices are not listed, and not found by
// name either unless the folder may still be passed through.
[[nodiscard]] std::vector<UnreadableFolder> unreadableVoiceFolders(const VoiceFolders& folders);

// The voices of both folders sorted by name; a user's voice hides a built-in one of its name.
[[nodiscard]] std::vector<ListedVoice> listVoices(const VoiceFolders& folders);

} // namespace yammle
