// The generator settings as a JSON object, keyed as timings and voice files name them.
#include "file/SettingsJson.h"

#include "core/SettingTable.h"

namespace yammle {

nlohmann::ordered_json settingsToJson(const GeneratorSettings& settings) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const SettingRow& row : FILE_SETTING_ORDER) {
        object[std::string(row.key)] = settings.*row.field;
    }
    return object;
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
            problem = nlohmann::ordered_json(row.key).dump();
            problem += " must be a whole number from " + std::to_string(row.low) + " to " +
                       std::to_string(row.high) + ", not " + found->dump();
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
