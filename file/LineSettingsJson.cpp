// How a voice speaks a line of text, as keys of its voice file.
#include "file/LineSettingsJson.h"

#include "file/SettingsJson.h"

#include <array>
#include <cstdio>

namespace yammle {

namespace {

const std::string SYLLABLE_RATE_KEY = "syllablesPerSecond";

struct PauseRow {
    std::string_view key;
    int32_t LineSettings::*field;
};

constexpr std::array<PauseRow, 3> PAUSE_ROWS = {{
    {"wordGapMs", &LineSettings::wordGapMs},
    {"pauseMs", &LineSettings::pauseMs},
    {"longPauseMs", &LineSettings::longPauseMs},
}};

std::string rateRule() {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "a number from %g to %g", SYLLABLE_RATE_LOW,
                  SYLLABLE_RATE_HIGH);
    return text.data();
}

std::string pauseRule() {
    return "a whole number from 0 to " + std::to_string(LINE_PAUSE_MAX_MS);
}

} // namespace

std::optional<std::string> lineSettingRule(std::string_view key) {
    if (key == SYLLABLE_RATE_KEY) {
        return rateRule();
    }
    for (const PauseRow& row : PAUSE_ROWS) {
        if (row.key == key) {
            return pauseRule();
        }
    }
    return std::nullopt;
}

std::vector<std::string_view> lineSettingKeys() {
    std::vector<std::string_view> keys{SYLLABLE_RATE_KEY};
    for (const PauseRow& row : PAUSE_ROWS) {
        keys.push_back(row.key);
    }
    return keys;
}

void addLineSettings(nlohmann::ordered_json& object, const LineSettings& line) {
    const LineSettings start;
    if (line.syllablesPerSecond != start.syllablesPerSecond) {
        object[SYLLABLE_RATE_KEY] = line.syllablesPerSecond;
    }
    for (const PauseRow& row : PAUSE_ROWS) {
        if (line.*row.field != start.*row.field) {
            object[std::string(row.key)] = line.*row.field;
        }
    }
}

bool lineSettingsFromJson(const nlohmann::ordered_json& object, LineSettings& line,
                          std::string& problem) {
    if (const auto rate = object.find(SYLLABLE_RATE_KEY); rate != object.end()) {
        if (!rate->is_number() || rate->get<double>() < SYLLABLE_RATE_LOW ||
            rate->get<double>() > SYLLABLE_RATE_HIGH) {
            problem = mustBeText(SYLLABLE_RATE_KEY, rateRule(), *rate);
            return false;
        }
        line.syllablesPerSecond = rate->get<double>();
    }
    for (const PauseRow& row : PAUSE_ROWS) {
        const auto found = object.find(std::string(row.key));
        if (found == object.end()) {
            continue;
        }
        if (!found->is_number_integer() || found->get<int64_t>() < 0 ||
            found->get<int64_t>() > LINE_PAUSE_MAX_MS) {
            problem = mustBeText(row.key, pauseRule(), *found);
            return false;
        }
        line.*row.field = static_cast<int32_t>(found->get<int64_t>());
    }
    return true;
}

} // namespace yammle
