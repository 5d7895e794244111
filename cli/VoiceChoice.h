// Finding and reading the voice a NAME|FILE argument means, with a message when that fails.
#pragma once

#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "file/VoiceFile.h"
#include "file/VoiceLibrary.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yammle {

struct VoiceLookup {
    std::optional<Voice> voice;
    std::filesystem::path path;           // the file read, when one was found
    ExitCode failure = ExitCode::Success; // BadInput: missing or invalid; Failure: unreadable
    std::string message;                  // one line naming the file, the key and its range
    std::vector<std::string> notes;       // lines to print whether or not the voice was found
};

// One note line for each voice folder that exists but cannot be read.
[[nodiscard]] std::vector<std::string> unreadableFolderNotes(const VoiceFolders& folders);

// Finds the voice (see findVoiceFile) and reads it. A name looked up in the voice folders
// brings a note for each of them that cannot be read.
[[nodiscard]] VoiceLookup lookUpVoice(std::string_view nameOrPath);

// lookUpVoice with its notes told, and its message when no voice was found.
[[nodiscard]] VoiceLookup lookUpVoiceAndReport(std::string_view nameOrPath, Console& console);

} // namespace yammle
