// Finding and reading the voice a NAME|FILE argument means, with a message when that fails.
#pragma once

#include "cli/ExitCode.h"
#include "file/VoiceFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace yammle {

struct VoiceLookup {
    std::optional<Voice> voice;
    std::filesystem::path path;           // the file read, when one was found
    ExitCode failure = ExitCode::Success; // BadInput: missing or invalid; Failure: unreadable
    std::string message;                  // one line naming the file, the key and its range
};

// Finds the voice (see findVoiceFile) and reads it.
[[nodiscard]] VoiceLookup lookUpVoice(std::string_view nameOrPath);

} // namespace yammle
