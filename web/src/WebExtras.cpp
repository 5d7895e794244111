// What the JavaScript wrapper needs beyond the C functions: where the fields of the C structs lie
// in the module's memory, and the generator's settings with their ranges for the page's controls.
#include "core/SettingTable.h"
#include "sequence/LineSettings.h"
#include "yammle/yammle.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// clang-format off
// Sizes and byte offsets, in the order yammle-layout.mjs names them.
constexpr int32_t STRUCT_LAYOUT[] = {
    sizeof(yammle_event),
    offsetof(yammle_event, kind), offsetof(yammle_event, frame),
    offsetof(yammle_event, length_frames), offsetof(yammle_event, byte_begin),
    offsetof(yammle_event, byte_end), offsetof(yammle_event, char_begin),
    offsetof(yammle_event, char_end), offsetof(yammle_event, utf16_begin),
    offsetof(yammle_event, utf16_end), offsetof(yammle_event, mouth_shape),
    offsetof(yammle_event, pause), offsetof(yammle_event, note_hz),
    offsetof(yammle_event, preset_number), offsetof(yammle_event, effects),
    sizeof(yammle_voice_settings),
    sizeof(yammle_line_options),
    offsetof(yammle_line_options, use_seed), offsetof(yammle_line_options, seed),
    offsetof(yammle_line_options, sample_rate_hz), offsetof(yammle_line_options, sample_format),
    offsetof(yammle_line_options, gain_db), offsetof(yammle_line_options, markup),
    sizeof(yammle_babble_options),
    offsetof(yammle_babble_options, seed), offsetof(yammle_babble_options, sample_rate_hz),
    offsetof(yammle_babble_options, sample_format), offsetof(yammle_babble_options, gain_db),
};
// clang-format on

std::string rowJson(std::string_view key, std::string_view name, double low, double high,
                    double start, double step) {
    // The key and name go in unescaped, so neither may hold a quote or a backslash. std::to_string
    // writes six decimals, so a step of 0.1 comes out as 0.100000, still a valid JSON number.
    return "{\"key\":\"" + std::string(key) + "\",\"name\":\"" + std::string(name) +
           "\",\"min\":" + std::to_string(low) + ",\"max\":" + std::to_string(high) +
           ",\"start\":" + std::to_string(start) + ",\"step\":" + std::to_string(step) + "}";
}

std::string settingsJson() {
    // The default-constructed settings supply the start values of the sliders added by hand after
    // the table loop.
    const yammle::LineSettings line{};
    std::string json = "{\"sliders\":[";
    for (const yammle::SettingRow& row : yammle::SETTING_TABLE) {
        // A comma after each row is right even for the table's last one, because more sliders
        // always follow.
        json += rowJson(row.key, row.name, row.low, row.high, yammle::startValueOf(row), 1) + ",";
    }
    json += rowJson("syllablesPerSecond", "syllables-per-second", yammle::SYLLABLE_RATE_LOW,
                    yammle::SYLLABLE_RATE_HIGH, line.syllablesPerSecond, 0.1) +
            ",";
    json += rowJson("wordGapMs", "word-gap", 0, yammle::LINE_PAUSE_MAX_MS, line.wordGapMs, 1) + ",";
    json += rowJson("pauseMs", "pause", 0, yammle::LINE_PAUSE_MAX_MS, line.pauseMs, 1) + ",";
    json +=
        rowJson("longPauseMs", "long-pause", 0, yammle::LINE_PAUSE_MAX_MS, line.longPauseMs, 1) +
        ",";
    // The last slider takes no trailing comma, which JSON.parse would reject. A slider added after
    // it needs one here.
    json += rowJson("statementFallSemitones", "statement-fall", 0,
                    yammle::STATEMENT_FALL_MAX_SEMITONES, line.statementFallSemitones, 1);
    json += "],\"switches\":[";
    for (const yammle::SettingRow& row :
         {yammle::DISTORT_SETTING, yammle::FILTER_SETTING, yammle::METALLIC_SETTING,
          yammle::CHORUS_SETTING, yammle::WOBBLE_SETTING}) {
        // The comma is left out by matching the wobble key, not by position, so five rows get four
        // commas. Wobble must stay last in the list, or the array becomes invalid JSON.
        json += rowJson(row.key, row.name, row.low, row.high, yammle::startValueOf(row), 1) +
                (row.key == yammle::WOBBLE_SETTING.key ? "" : ",");
    }
    return json + "]}";
}

} // namespace

extern "C" {

// No length is passed along, so the reader must know the order and count. Index 0 is the size of
// yammle_event, 1 to 14 its offsets, 15 the size of yammle_voice_settings; an entry inserted
// midway shifts all later ones.
YAMMLE_API const int32_t* yammle_web_struct_layout(void) {
    return STRUCT_LAYOUT;
}

// The settings as JSON: sliders (key, name, min, max, start, step) and switches (0 or 1).
YAMMLE_API const char* yammle_web_settings_json(void) {
    // Built once, on the first call. Static storage keeps the returned pointer valid after the
    // function returns, and the caller must not free it.
    static const std::string json = settingsJson();
    return json.c_str();
}
}
