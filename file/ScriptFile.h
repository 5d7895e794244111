// A script of lines to speak, each with an id that names its files and an optional voice: a CSV
// table with a header row (columns id, text and optionally voice) or a JSON array of objects
// {"id": ..., "text": ..., "voice": ...}.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yammle {

struct ScriptLine {
    std::string id;
    std::string text;
    std::optional<std::string> voice; // a built-in voice name or a voice file, as --voice takes
    std::string where;                // "line N" of a CSV file, "item N" of a JSON one
};

struct Script {
    std::vector<ScriptLine> lines;
    std::string problem; // empty when the script is good; otherwise where and what is wrong
};

// Whether a path names a script file: .csv or .json, in any case.
[[nodiscard]] bool isScriptFileName(const std::filesystem::path& path);

// Reads a script from the text of a file named path (its extension says which kind), a UTF-8
// byte-order mark already dropped. Every id must be a file-name part: not empty, no '/', '\',
// "..", control characters or characters Windows refuses in names, and no id twice.
[[nodiscard]] Script readScript(std::string_view text, const std::filesystem::path& path);

} // namespace yammle
