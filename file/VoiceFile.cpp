// Voice files: a named set of generator settings kept as a small JSON document.
#include "file/VoiceFile.h"

#include "core/SettingTable.h"
#include "file/JsonText.h"
#include "file/LineSettingsJson.h"
#include "file/SettingsJson.h"
#include "file/TextFile.h"

#include <nlohmann/json.hpp>

namespace yammle {

namespace {

// A voice file is a few hundred bytes; a larger input is not one (and /dev/zero never ends).
constexpr size_t VOICE_FILE_MAX_BYTES = 65536;

const std::string NAME_KEY = "name";
const std::string DESCRIPTION_KEY = "description";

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

// The text after nlohmann's "[json.exception.parse_error.101] " tag.
std::string parseProblem(const nlohmann::ordered_json::parse_error& error) {
    const std::string what = error.what();
    const size_t tagEnd = what.find("] ");
    return tagEnd == std::string::npos ? what : what.substr(tagEnd + 2);
}

bool voiceFromJson(const nlohmann::ordered_json& document, Voice& voice, std::string& problem) {
    if (!document.is_object()) {
        problem = "a voice file must hold one JSON object";
        return false;
    }
    for (const auto& [key, value] : document.items()) {
        bool known = key == NAME_KEY || key == DESCRIPTION_KEY;
        for (const SettingRow& row : FILE_SETTING_ORDER) {
            known = known || key == row.key;
        }
        for (const std::string_view lineKey : lineSettingKeys()) {
            known = known || key == lineKey;
        }
        if (!known) {
            problem = "unknown key \"" + key + "\" (allowed: " + allowedKeys() + ")";
            return false;
        }
    }
    const auto name = document.find(NAME_KEY);
    if (name == document.end() || !name->is_string() || name->get<std::string>().empty()) {
        problem = "\"name\" must be a non-empty string";
        return false;
    }
    voice.name = name->get<std::string>();
    const auto description = document.find(DESCRIPTION_KEY);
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
        result.unreadable = true;
        return result;
    }
    nlohmann::ordered_json document;
    try {
        document = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::parse_error& error) {
        result.error = "not JSON: " + parseProblem(error);
        return result;
    }
    Voice voice;
    if (!voiceFromJson(document, voice, result.error)) {
        return result;
    }
    result.voice = std::move(voice);
    return result;
}

std::string voiceDocument(const Voice& voice) {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document[NAME_KEY] = voice.name;
    if (!voice.description.empty()) {
        document[DESCRIPTION_KEY] = voice.description;
    }
    document.update(settingsToJson(voice.settings));
    addLineSettings(document, voice.line);
    return jsonText(document, 1) + "\n";
}

bool writeVoiceFile(const std::filesystem::path& path, const Voice& voice, std::string& error) {
    return writeTextFile(path, voiceDocument(voice), error);
}

} // namespace yammle
