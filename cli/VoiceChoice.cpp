// Finding and reading the voice a NAME|FILE argument means, with a message when that fails.
#include "cli/VoiceChoice.h"

#include "file/JsonText.h"
#include "file/VoiceLibrary.h"

namespace yammle {

namespace {

// "in FOLDER or FOLDER", leaving out a user folder there is none of.
std::string foldersText(const VoiceFolders& folders) {
    const std::string builtIn = oneLineText(folders.builtIn.string());
    return folders.user.empty() ? "in " + builtIn
                                : "in " + oneLineText(folders.user.string()) + " or " + builtIn;
}

} // namespace

std::vector<std::string> unreadableFolderNotes(const VoiceFolders& folders) {
    std::vector<std::string> notes;
    for (const UnreadableFolder& folder : unreadableVoiceFolders(folders)) {
        notes.push_back("yammle: note: cannot read voice folder " +
                        oneLineText(folder.path.string()) + " (" + folder.reason +
                        "), so its voices are left out; check its permissions");
    }
    return notes;
}

VoiceLookup lookUpVoice(std::string_view nameOrPath) {
    VoiceLookup lookup;
    const VoiceFolders folders = voiceFolders();
    const std::optional<std::filesystem::path> path = findVoiceFile(nameOrPath, folders);
    // Preset for the two early returns below, a name that was not found and a file that does not
    // exist. The later steps set their own code.
    lookup.failure = ExitCode::BadInput;
    // A path that comes back spelled exactly like the argument was taken as a file, so the state
    // of the voice folders does not matter to it. When nothing was found, the notes may tell why:
    // the voice could be in a folder that cannot be read.
    if (!path || path->native() != nameOrPath) {
        // The name was looked up in the folders.
        lookup.notes = unreadableFolderNotes(folders);
    }
    if (!path) {
        lookup.message = "yammle: no voice named \"" + oneLineText(nameOrPath) + "\" " +
                         foldersText(folders) + " (yammle voice list shows them)";
        return lookup;
    }
    // Set before the file is tested or read, so a failed lookup can still carry the path that was
    // tried.
    lookup.path = *path;
    const std::string shownPath = oneLineText(path->string());
    std::error_code error;
    if (!std::filesystem::exists(*path, error)) {
        lookup.message = "yammle: voice file " + shownPath + " does not exist";
        return lookup;
    }
    // A file that cannot be read is a Failure, while one that was read but holds no valid voice is
    // BadInput. The start of the message differs in the same way, and read.error ends it in both
    // cases.
    VoiceReadResult read = readVoiceFile(*path);
    if (!read.voice) {
        lookup.message =
            (read.unreadable ? "yammle: cannot read voice file " : "yammle: voice file ") +
            shownPath + ": " + read.error;
        lookup.failure = read.unreadable ? ExitCode::Failure : ExitCode::BadInput;
        return lookup;
    }
    // Callers test voice, not failure, to learn whether the lookup worked, so it is filled only
    // here, together with Success.
    lookup.voice = std::move(read.voice);
    lookup.failure = ExitCode::Success;
    return lookup;
}

// Notes come out first, and on success too. The lookup returned still holds the lines already
// printed, so a caller only returns its failure code; printing message again would show it twice.
VoiceLookup lookUpVoiceAndReport(std::string_view nameOrPath, Console& console) {
    VoiceLookup lookup = lookUpVoice(nameOrPath);
    for (const std::string& note : lookup.notes) {
        console.message(note);
    }
    if (!lookup.voice) {
        console.message(lookup.message);
    }
    return lookup;
}

} // namespace yammle
