// The generator settings as a JSON object, keyed as timings and voice files name them.
#pragma once

#include "core/GeneratorSettings.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace yammle {

// Every setting, in the order of FILE_SETTING_ORDER.
[[nodiscard]] nlohmann::ordered_json settingsToJson(const GeneratorSettings& settings);

// The problem with a key's value, as "\"envelopeWidth\" must be a whole number from 3 to 65,
// not 66", the value cut short.
[[nodiscard]] std::string mustBeText(std::string_view key, std::string_view rule,
                                     const nlohmann::ordered_json& value);

// What the setting of key may hold, as "a whole number from 3 to 65"; nothing for a key that
// is not a setting.
[[nodiscard]] std::optional<std::string> settingRule(std::string_view key);

// Takes from object the settings it holds (each a whole number within its row's range) into
// settings; keys that are not settings are left for the caller. On false, problem names the
// first bad key and its allowed range, and settings may be partly changed.
[[nodiscard]] bool settingsFromJson(const nlohmann::ordered_json& object,
                                    GeneratorSettings& settings, std::string& problem);

} // namespace yammle
