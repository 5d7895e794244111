// How a voice speaks a line of text, as keys of its voice file.
#include "file/LineSettingsJson.h"

#include "file/SettingsJson.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace yammle {

namespace {

const std::string SYLLABLE_RATE_KEY = "syllablesPerSecond";
const std::string FALL_KEY = "statementFallSemitones";
const std::string SIGNATURE_KEY = "signatureEffect";

// The signature effects by the names voice files give them.
struct EffectName {
    std::string_view name;
    Effect effect;
};
// None has to stay the first row: signatureRule() puts a comma before each other name.
constexpr std::array<EffectName, 6> EFFECT_NAMES = {{
    {"none", Effect::None},
    {"distort", Effect::Distort},
    {"filter", Effect::Filter},
    {"metallic", Effect::Metallic},
    {"chorus", Effect::Chorus},
    {"wobble", Effect::Wobble},
}};

// A key with the field it sets, as a pointer to member, so that one loop can handle the pauses
// alike. A row added to PAUSE_ROWS is at once listed, written, read and given pauseRule().
struct PauseRow {
    std::string_view key;
    int32_t LineSettings::*field;
};

constexpr std::array<PauseRow, 3> PAUSE_ROWS = {{
    {"wordGapMs", &LineSettings::wordGapMs},
    {"pauseMs", &LineSettings::pauseMs},
    {"longPauseMs", &LineSettings::longPauseMs},
}};

// %g writes a whole bound without decimals, so 12.0 reads as 12.
std::string rateRule() {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "a number from %g to %g", SYLLABLE_RATE_LOW,
                  SYLLABLE_RATE_HIGH);
    return text.data();
}

std::string pauseRule() {
    return "a whole number from 0 to " + std::to_string(LINE_PAUSE_MAX_MS);
}

std::string fallRule() {
    return "a whole number from 0 to " + std::to_string(STATEMENT_FALL_MAX_SEMITONES);
}

// Built from the table, so the message keeps up with it: one of "none", "distort" and so on.
std::string signatureRule() {
    std::string rule = "one of";
    for (const EffectName& row : EFFECT_NAMES) {
        rule +=
            std::string(row.effect == Effect::None ? " \"" : ", \"") + std::string(row.name) + "\"";
    }
    return rule;
}

} // namespace

// These are the same rule texts that lineSettingsFromJson() puts into its problems, so a
// description of a key and its error message agree.
std::optional<std::string> lineSettingRule(std::string_view key) {
    if (key == SYLLABLE_RATE_KEY) {
        return rateRule();
    }
    if (key == FALL_KEY) {
        return fallRule();
    }
    if (key == SIGNATURE_KEY) {
        return signatureRule();
    }
    for (const PauseRow& row : PAUSE_ROWS) {
        if (row.key == key) {
            return pauseRule();
        }
    }
    return std::nullopt;
}

// The views point into constants that live as long as the program, so the caller may keep them.
// The order must match the order in which addLineSettings() inserts.
std::vector<std::string_view> lineSettingKeys() {
    std::vector<std::string_view> keys{SYLLABLE_RATE_KEY};
    for (const PauseRow& row : PAUSE_ROWS) {
        keys.push_back(row.key);
    }
    keys.push_back(FALL_KEY);
    keys.push_back(SIGNATURE_KEY);
    return keys;
}

void addLineSettings(nlohmann::ordered_json& object, const LineSettings& line) {
    // A default-constructed LineSettings holds the start values that each field is compared with.
    const LineSettings start;
    if (line.syllablesPerSecond != start.syllablesPerSecond) {
        object[SYLLABLE_RATE_KEY] = line.syllablesPerSecond;
    }
    for (const PauseRow& row : PAUSE_ROWS) {
        if (line.*row.field != start.*row.field) {
            object[std::string(row.key)] = line.*row.field;
        }
    }
    if (line.statementFallSemitones != start.statementFallSemitones) {
        object[FALL_KEY] = line.statementFallSemitones;
    }
    for (const EffectName& row : EFFECT_NAMES) {
        // The first test leaves out an effect equal to the start value; the second finds the name
        // of any other. An effect without a row would be left out silently.
        if (line.signatureEffect != start.signatureEffect && row.effect == line.signatureEffect) {
            object[SIGNATURE_KEY] = std::string(row.name);
        }
    }
}

// A key that is absent leaves its field as it was, so a document written by addLineSettings()
// reads back fully only into a line that holds the start values. Settings read before a bad key
// are already stored when this returns false.
bool lineSettingsFromJson(const nlohmann::ordered_json& object, LineSettings& line,
                          std::string& problem) {
    if (const auto rate = object.find(SYLLABLE_RATE_KEY); rate != object.end()) {
        // The type is tested first because get<double>() throws on a value that is not a number.
        // Whole numbers pass too, and both bounds are allowed.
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
        // A number written as 250.0 is refused, since it is parsed as floating point. The range is
        // tested in 64 bits before the cast to int32_t, so a large number can't wrap into the
        // range: 4294967297 is refused rather than read as 1.
        if (!found->is_number_integer() || found->get<int64_t>() < 0 ||
            found->get<int64_t>() > LINE_PAUSE_MAX_MS) {
            problem = mustBeText(row.key, pauseRule(), *found);
            return false;
        }
        line.*row.field = static_cast<int32_t>(found->get<int64_t>());
    }
    if (const auto fall = object.find(FALL_KEY); fall != object.end()) {
        // Tested in the same order as the pauses: type, then range in 64 bits, then the cast.
        if (!fall->is_number_integer() || fall->get<int64_t>() < 0 ||
            fall->get<int64_t>() > STATEMENT_FALL_MAX_SEMITONES) {
            problem = mustBeText(FALL_KEY, fallRule(), *fall);
            return false;
        }
        line.statementFallSemitones = static_cast<int32_t>(fall->get<int64_t>());
    }
    if (const auto signature = object.find(SIGNATURE_KEY); signature != object.end()) {
        const auto named =
            std::find_if(EFFECT_NAMES.begin(), EFFECT_NAMES.end(), [&](const EffectName& row) {
                // A value that is not a string matches no row, and so gets the same problem text
                // as an unknown name. Case counts: "Chorus" is not found.
                return signature->is_string() && signature->get<std::string>() == row.name;
            });
        if (named == EFFECT_NAMES.end()) {
            problem = mustBeText(SIGNATURE_KEY, signatureRule(), *signature);
            return false;
        }
        line.signatureEffect = named->effect;
    }
    return true;
}

} // namespace yammle
