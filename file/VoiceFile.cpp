// Voice files: a named set of generator settings kept as a small JSON document.
#include "file/VoiceFile.h"

#include "core/SettingTable.h"
#include "file/JsonReading.h"
#include "file/JsonText.h"
#include "file/LineSettingsJson.h"
#include "file/SettingsJson.h"
#include "file/TextFile.h"

#include <nlohmann/json.hpp>

namespace yammle {

namespace {

// A voice file is a few hundred bytes; a larger input is not one (and /dev/zero never ends).
constexpr size_t VOICE_FILE_MAX_BYTES = 65536;

// Both keys are handled here instead of by the settings helpers. Another key of this kind needs a
// case in ruleOf, or voiceFromJson refuses it as unknown, and a place in allowedKeys, or the
// message leaves it out.
const std::string NAME_KEY = "name";
const std::string DESCRIPTION_KEY = "description";

// Serves the message only: ruleOf decides what is accepted, so the two must agree on the keys.
std::string allowedKeys() {
    std::string keys = NAME_KEY + ", " + DESCRIPTION_KEY;
    for (const SettingRow& row : FILE_SETTING_ORDER) {
        keys += ", " + std::string(row.key);
    }
    for (const std::string_view key : lineSettingKeys()) {
        keys += ", " + std::string(key);
    }
    return keys;
}

std::string unknownKeyProblem(const std::string& key) {
    return "unknown key " + jsonExcerpt(nlohmann::ordered_json(key)) +
           " (allowed: " + allowedKeys() + ")";
}

// What the member of key may hold; nothing for a key a voice file does not have.
std::optional<std::string> ruleOf(const std::string& key) {
    if (key == NAME_KEY) {
        return "a non-empty string";
    }
    if (key == DESCRIPTION_KEY) {
        return "a string";
    }
    // These two lookups cover the remaining keys; when neither knows the key, the empty result is
    // what marks it as unknown.
    if (std::optional<std::string> rule = settingRule(key)) {
        return rule;
    }
    return lineSettingRule(key);
}

// What is wrong with a value the parser refused (what), told with the key it was under and
// what that key may hold.
std::string refusedValueProblem(const std::string& key, const std::string& what) {
    // Without a key there is no rule to quote, so the message describes the document as a whole.
    if (key.empty()) {
        return what + "; a voice file must hold one JSON object of names, strings and numbers";
    }
    // An unknown key outweighs its bad value: a number out of range under a misspelled key is
    // reported as the unknown key, since correcting the number would not help.
    const std::optional<std::string> rule = ruleOf(key);
    if (!rule) {
        return unknownKeyProblem(key);
    }
    return "\"" + key + "\": " + what + "; it must be " + *rule;
}

// Expects a reading that failed; None yields an empty string. With no default label, a compiler
// can warn when a JsonProblem is added without a message.
std::string readingProblem(const JsonReading& reading) {
    switch (reading.problem) {
    case JsonProblem::Syntax:
        return "not JSON: " + reading.detail;
    case JsonProblem::TooDeep:
        return refusedValueProblem(reading.key, "values are nested more than " +
                                                    std::to_string(JSON_DEPTH_MAX) +
                                                    " levels deep");
    case JsonProblem::NumberOutOfRange:
        return refusedValueProblem(reading.key,
                                   "the number " + reading.detail + " is out of range");
    case JsonProblem::DuplicateKey:
        return "key " + jsonExcerpt(nlohmann::ordered_json(reading.key)) +
               " is given twice; keep one of them";
    case JsonProblem::None:
        break;
    }
    return {};
}

// Fills voice step by step, so after false it may be half filled and the caller must drop it. Keys
// are checked before values: a file with "nmae" for "name" is told of the unknown key, not of a
// missing name.
bool voiceFromJson(const nlohmann::ordered_json& document, Voice& voice, std::string& problem) {
    if (!document.is_object()) {
        problem = "a voice file must hold one JSON object";
        return false;
    }
    for (const auto& [key, value] : document.items()) {
        if (!ruleOf(key)) {
            problem = unknownKeyProblem(key);
            return false;
        }
    }
    const auto name = document.find(NAME_KEY);
    // The order of the tests matters: the iterator must not be dereferenced at the end, and
    // get<std::string>() throws on a value that is not a string.
    if (name == document.end() || !name->is_string() || name->get<std::string>().empty()) {
        problem = "\"name\" must be a non-empty string";
        return false;
    }
    voice.name = name->get<std::string>();
    const auto description = document.find(DESCRIPTION_KEY);
    // A missing description is fine and stays empty, but a null one is refused, as it is not a
    // string.
    if (description != document.end()) {
        if (!description->is_string()) {
            problem = "\"description\" must be a string";
            return false;
        }
        voice.description = description->get<std::string>();
    }
    return settingsFromJson(document, voice.settings, problem) &&
           lineSettingsFromJson(document, voice.line, problem);
}

} // namespace

VoiceReadResult readVoiceFile(const std::filesystem::path& path) {
    VoiceReadResult result;
    std::string text;
    if (!readTextFile(path, VOICE_FILE_MAX_BYTES, text, result.error)) {
        // A file too large to be a voice can be read; it is the content that is wrong.
        std::error_code error;
        // Tells the two kinds of failure apart by size: a regular file of 65537 bytes counts as
        // bad content, while a missing path, a device, or a file of 65536 bytes or less that
        // failed to read counts as unreadable.
        result.unreadable = !std::filesystem::is_regular_file(path, error) ||
                            std::filesystem::file_size(path, error) <= VOICE_FILE_MAX_BYTES;
        return result;
    }
    return voiceFromText(text);
}

VoiceReadResult voiceFromText(std::string_view text) {
    VoiceReadResult result;
    const JsonReading reading = readJson(text);
    if (reading.problem != JsonProblem::None) {
        result.error = readingProblem(reading);
        return result;
    }
    // Filled apart from the result, so that result.voice is set only once every check has passed.
    Voice voice;
    if (!voiceFromJson(reading.document, voice, result.error)) {
        return result;
    }
    result.voice = std::move(voice);
    return result;
}

std::string voiceDocument(const Voice& voice) {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document[NAME_KEY] = voice.name;
    // Reading the document back gives an empty description again, so nothing is lost by leaving it
    // out.
    if (!voice.description.empty()) {
        document[DESCRIPTION_KEY] = voice.description;
    }
    // Merges the settings into the top level, beside the name, where voiceFromJson hands the same
    // object to settingsFromJson.
    document.update(settingsToJson(voice.settings));
    addLineSettings(document, voice.line);
    return jsonText(document, 1) + "\n";
}

// The whole document is built before writeTextFile opens anything. No batch is passed, so the file
// is put into place by this call.
bool writeVoiceFile(const std::filesystem::path& path, const Voice& voice, std::string& error) {
    return writeTextFile(path, voiceDocument(voice), error);
}

} // namespace yammle
