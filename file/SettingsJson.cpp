// The generator settings as a JSON object, keyed as timings and voice files name them.
#include "file/SettingsJson.h"

#include "core/SettingTable.h"
#include "file/JsonText.h"

namespace yammle {

nlohmann::ordered_json settingsToJson(const GeneratorSettings& settings) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const SettingRow& row : FILE_SETTING_ORDER) {
        object[std::string(row.key)] = settings.*row.field;
    }
    return object;
}

namespace {

std::string ruleOf(const SettingRow& row) {
    return "a whole number from " + std::to_string(row.low) + " to " + std::to_string(row.high);
}

} // namespace

std::string mustBeText(std::string_view key, std::string_view rule,
                       const nlohmann::ordered_json& value) {
    std::string text = nlohmann::ordered_json(key).dump();
    text += " must be ";
    text += rule;
    text += ", not " + jsonExcerpt(value);
    return text;
}

std::optional<std::string> settingRule(std::string_view key) {
    for (const SettingRow& row : FILE_SETTING_ORDER) {
        if (row.key == key) {
            return ruleOf(row);
        }
    }
    return std::nullopt;
}

bool settingsFromJson(const nlohmann::ordered_json& object, GeneratorSettings& settings,
                      std::string& problem) {
    for (const SettingRow& row : FILE_SETTING_ORDER) {
        const auto found = object.find(std::string(row.key));
        if (found == object.end()) {
            continue;
        }
        // A whole number given as 3.0 or "3" is refused: the file is written by a person, and a
        // silent conversion would hide a typing mistake.
        const bool whole = found->is_number_integer();
        if (!whole || found->get<int64_t>() < row.low || found->get<int64_t>() > row.high) {
            problem = mustBeText(row.key, ruleOf(row), *found);
            return false;
        }
        settings.*row.field = static_cast<int32_t>(found->get<int64_t>());
    }
    if (settings.freqFromHz > settings.freqToHz) {
        problem = "\"freqFromHz\" (" + std::to_string(settings.freqFromHz) +
                  ") must not exceed \"freqToHz\" (" + std::to_string(settings.freqToHz) + ")";
        return false;
    }
    return true;
}

} // namespace yammle
