// A script of lines to speak, each with an id that names its files and an optional voice.
#include "file/ScriptFile.h"

#include "file/CsvTable.h"
#include "file/JsonReading.h"
#include "file/OutputFormat.h"

#include <algorithm>
#include <unordered_set>

namespace yammle {

namespace {

// Why an id cannot be part of a file name, or nothing when it can.
std::optional<std::string> badId(std::string_view id) {
    if (id.empty()) {
        return "has no id";
    }
    constexpr std::string_view REFUSED = "/\\<>:\"|?*";
    // Through unsigned char, the bytes of UTF-8 letters are 0x80 or more and pass. As signed char
    // they would be negative, fall below 0x20 and be refused as control characters.
    const bool control =
        std::any_of(id.begin(), id.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
    // Two dots are refused wherever they stand, even in "a..b", while single dots within an id, as
    // in "a.b", pass.
    if (control || id.find_first_of(REFUSED) != std::string_view::npos ||
        id.find("..") != std::string_view::npos || id == ".") {
        return "has the id \"" + std::string(id) +
               "\", which cannot be part of a file name (no / \\ < > : \" | ? *, \"..\" or "
               "control characters)";
    }
    return std::nullopt;
}

// Finds the columns by their header names, then turns each later record into a line. The first
// problem ends the reading, and lines already taken stay in the script, so a caller must look at
// problem before using lines.
Script csvScript(std::string_view text) {
    Script script;
    CsvTable table = readCsv(text);
    if (!table.problem.empty()) {
        script.problem = table.problem;
        return script;
    }
    // A table without a single record, not even a header row, gives an empty script and no
    // problem.
    if (table.records.empty()) {
        return script;
    }
    // This refers into table.records, which therefore must not grow or shrink while the rows are
    // read below.
    const std::vector<std::string>& header = table.records.front().fields;
    // Names must match exactly, letter case included. The first of two equal names wins, and
    // columns with other names are ignored.
    const auto column = [&](std::string_view name) -> std::optional<size_t> {
        const auto found = std::find(header.begin(), header.end(), name);
        return found == header.end() ? std::nullopt
                                     : std::optional(static_cast<size_t>(found - header.begin()));
    };
    const std::optional<size_t> id = column("id");
    const std::optional<size_t> textColumn = column("text");
    const std::optional<size_t> voice = column("voice");
    if (!id || !textColumn) {
        script.problem = "line 1: the header row needs the columns id and text (and may have "
                         "voice)";
        return script;
    }
    for (size_t r = 1; r < table.records.size(); ++r) {
        CsvRecord& record = table.records[r];
        const std::string where = "line " + std::to_string(record.lineNumber);
        // The column positions come from the header, so equal field counts keep them inside every
        // record. Without this check a short row would be indexed past its end.
        if (record.fields.size() != header.size()) {
            script.problem = where + " has " + std::to_string(record.fields.size()) +
                             " fields; the header row has " + std::to_string(header.size());
            return script;
        }
        ScriptLine line{record.fields[*id], record.fields[*textColumn], std::nullopt, where};
        // An empty voice cell means the same as having no voice column: the line's voice stays
        // unset.
        if (voice && !record.fields[*voice].empty()) {
            line.voice = record.fields[*voice];
        }
        script.lines.push_back(std::move(line));
    }
    return script;
}

// Works like csvScript, with the same stop at the first problem, but places are given as items
// counted from 1, since the parsed array carries no line numbers here.
Script jsonScript(std::string_view text) {
    Script script;
    const JsonReading reading = readJson(text);
    // Just a syntax error passes on the parser's detail. Any other problem, and valid JSON that is
    // not an array, gets the message describing the expected shape.
    if (reading.problem != JsonProblem::None || !reading.document.is_array()) {
        script.problem = reading.problem == JsonProblem::Syntax
                             ? "not JSON: " + reading.detail
                             : "not an array of lines {\"id\": ..., \"text\": ..., \"voice\": ...}";
        return script;
    }
    size_t item = 0;
    for (const nlohmann::ordered_json& entry : reading.document) {
        const std::string where = "item " + std::to_string(++item);
        // Returns null both for a missing key and for a value that is not a string. The pointer
        // leads into the parsed document, so the text is copied out below.
        const auto stringAt = [&](const char* key) -> const nlohmann::ordered_json* {
            const auto found = entry.find(key);
            return found != entry.end() && found->is_string() ? &*found : nullptr;
        };
        const bool object = entry.is_object();
        const auto* id = object ? stringAt("id") : nullptr;
        const auto* line = object ? stringAt("text") : nullptr;
        // stringAt cannot tell a missing voice from a wrong one, so contains is asked first: an
        // item without "voice" is good, one with "voice": 5 or null is refused.
        const bool voiceGood = object && (!entry.contains("voice") || stringAt("voice") != nullptr);
        if (id == nullptr || line == nullptr || !voiceGood) {
            script.problem = where + " needs an \"id\" and a \"text\" that are strings (and may "
                                     "have a \"voice\" string)";
            return script;
        }
        ScriptLine taken{id->get<std::string>(), line->get<std::string>(), std::nullopt, where};
        // The entry is known to be an object here. Unlike an empty CSV cell, an empty voice string
        // is kept as a voice.
        if (const auto* voice = stringAt("voice")) {
            taken.voice = voice->get<std::string>();
        }
        script.lines.push_back(std::move(taken));
    }
    return script;
}

} // namespace

bool isScriptFileName(const std::filesystem::path& path) {
    const std::string extension = lowerCaseExtension(path);
    return extension == ".csv" || extension == ".json";
}

// Every extension but .csv is read as JSON, so callers sort out other names beforehand with
// isScriptFileName. The ids are checked here, once for both kinds.
Script readScript(std::string_view text, const std::filesystem::path& path) {
    Script script = lowerCaseExtension(path) == ".csv" ? csvScript(text) : jsonScript(text);
    std::unordered_set<std::string> ids;
    for (const ScriptLine& line : script.lines) {
        // Tested before each line, this keeps a problem found by the CSV or JSON reader from being
        // overwritten, and ends the loop after the first bad id.
        if (!script.problem.empty()) {
            break;
        }
        if (const std::optional<std::string> bad = badId(line.id)) {
            // insert reports false in second when the id is already in the set, so the later of
            // two equal ids is the one named.
            script.problem = line.where + " " + *bad;
        } else if (!ids.insert(line.id).second) {
            script.problem =
                line.where + " has the id \"" + line.id + "\" that an earlier line has";
        }
    }
    return script;
}

} // namespace yammle
