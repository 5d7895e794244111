// Voice files: a named set of generator settings kept as a small JSON document.
#pragma once

#include "core/GeneratorSettings.h"
#include "sequence/SpokenLine.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace yammle {

struct Voice {
    std::string name;
    std::string description; // may be empty; then the file leaves it out
    GeneratorSettings settings;
    LineSettings line; // how it speaks a line of text
};

struct VoiceReadResult {
    std::optional<Voice> voice;
    bool unreadable = false; // the file could not be read, as opposed to holding bad content
    std::string error;       // one line naming the key and its allowed values, without the path
};

// Reads a voice file: an object with "name" (a non-empty string), an optional "description"
// and any of the settings under their timings-file keys, and of the line settings (see
// lineSettingsFromJson); settings left out keep their start values. Unknown keys, wrong types and
// values out of range are refused.
[[nodiscard]] VoiceReadResult readVoiceFile(const std::filesystem::path& path);

// The same for the text of a voice file.
[[nodiscard]] VoiceReadResult voiceFromText(std::string_view text);

// The document of a voice: name, description when there is one, then every setting.
[[nodiscard]] std::string voiceDocument(const Voice& voice);

// Writes voiceDocument(voice) atomically; on false, error says why.
[[nodiscard]] bool writeVoiceFile(const std::filesystem::path& path, const Voice& voice,
                                  std::string& error);

} // namespace yammle
