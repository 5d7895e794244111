// How a voice speaks a line of text, as keys of its voice file.
#pragma once

#include "sequence/SpokenLine.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yammle {

// The keys, in the order they are written.
[[nodiscard]] std::vector<std::string_view> lineSettingKeys();

// What the line setting of key may hold, as "a number from 1 to 12"; nothing for a key that is
// not a line setting.
[[nodiscard]] std::optional<std::string> lineSettingRule(std::string_view key);

// Adds to object the line settings that differ from the start values, so that a voice that
// speaks like any other keeps a document without them.
void addLineSettings(nlohmann::ordered_json& object, const LineSettings& line);

// Takes the line settings object holds into line: "syllablesPerSecond" a number from 1 to 12,
// "wordGapMs", "pauseMs" and "longPauseMs" whole numbers from 0 to 5000,
// "statementFallSemitones" a whole number from 0 to 12, and "signatureEffect" an effect's name
// ("none", "distort", "filter", "metallic", "chorus" or "wobble"). On false, problem names the
// first bad key and its allowed range.
[[nodiscard]] bool lineSettingsFromJson(const nlohmann::ordered_json& object, LineSettings& line,
                                        std::string& problem);

} // namespace yammle
