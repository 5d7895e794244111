// The generator settings as a JSON object, keyed as timings and voice files name them.
#pragma once

#include "core/GeneratorSettings.h"

#include <nlohmann/json.hpp>
#include <string>

namespace yammle {

// Every setting, in the order of FILE_SETTING_ORDER.
[[nodiscard]] nlohmann::ordered_json settingsToJson(const GeneratorSettings& settings);

// Takes from object the settings it holds (each a whole number within its row's range) into
// settings; keys that are not settings are left for the caller. On false, problem names the
// first bad key and its allowed range, and settings may be partly changed.
[[nodiscard]] bool settingsFromJson(const nlohmann::ordered_json& object,
                                    GeneratorSettings& settings, std::string& problem);

} // namespace yammle
