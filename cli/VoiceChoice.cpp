// Finding and reading the voice a NAME|FILE argument means, with a message when that fails.
#include "cli/VoiceChoice.h"

#include "file/VoiceLibrary.h"

namespace yammle {

VoiceLookup lookUpVoice(std::string_view nameOrPath) {
    VoiceLookup lookup;
    const VoiceFolders folders = voiceFolders();
    const std::optional<std::filesystem::path> path = findVoiceFile(nameOrPath, folders);
    lookup.failure = ExitCode::BadInput;
    if (!path) {
        lookup.message = "yammle: no voice named \"" + std::string(nameOrPath) + "\" in " +
                         folders.user.string() + " or " + folders.builtIn.string() +
                         " (yammle voice list shows them)";
        return lookup;
    }
    lookup.path = *path;
    std::error_code error;
    if (!std::filesystem::exists(*path, error)) {
        lookup.message = "yammle: voice file " + path->string() + " does not exist";
        return lookup;
    }
    VoiceReadResult read = readVoiceFile(*path);
    if (!read.voice) {
        lookup.message =
            (read.unreadable ? "yammle: cannot read voice file " : "yammle: voice file ") +
            path->string() + ": " + read.error;
        lookup.failure = read.unreadable ? ExitCode::Failure : ExitCode::BadInput;
        return lookup;
    }
    lookup.voice = std::move(read.voice);
    lookup.failure = ExitCode::Success;
    return lookup;
}

} // namespace yammle
