// The one table of the generator's settings: name, range, start value and field, from which the
// window's sliders, the renderer's options and the keys of timings and voice files are built.
#pragma once

#include "core/GeneratorSettings.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace yammle {

struct SettingRow {
    std::string_view name; // the renderer's option without its leading "--"
    int32_t low;
    int32_t high;
    int32_t GeneratorSettings::*field; // its start value is the field's in GeneratorSettings{}
    std::string_view key;              // its name in timings and voice files
};

// The start value of a setting: what a fresh GeneratorSettings holds.
[[nodiscard]] constexpr int32_t startValueOf(const SettingRow& row) {
    return GeneratorSettings{}.*row.field;
}

inline constexpr SettingRow DURATION_SETTING{"duration", 200, 8000, &GeneratorSettings::durationMs,
                                             "durationMs"};
inline constexpr SettingRow FREQ_FROM_SETTING{"freq-from", 30, 750, &GeneratorSettings::freqFromHz,
                                              "freqFromHz"};
inline constexpr SettingRow FREQ_TO_SETTING{"freq-to", 30, 750, &GeneratorSettings::freqToHz,
                                            "freqToHz"};
inline constexpr SettingRow SEGMENT_COUNT_SETTING{
    "segments", 0, 100, &GeneratorSettings::segmentCountSetting, "segmentCountSetting"};
inline constexpr SettingRow MIN_SEGMENT_SETTING{
    "min-segment", 14, 65, &GeneratorSettings::minSegmentPercent, "minSegmentPercent"};
inline constexpr SettingRow ENVELOPE_SETTING{"envelope", 3, 65, &GeneratorSettings::envelopeWidth,
                                             "envelopeWidth"};
inline constexpr SettingRow CHORUS_AMOUNT_SETTING{"chorus-amount", 10, 90,
                                                  &GeneratorSettings::chorusAmount, "chorusAmount"};
inline constexpr SettingRow WOBBLE_RATE_SETTING{"wobble-rate", 10, 80,
                                                &GeneratorSettings::wobbleRate, "wobbleRate"};

inline constexpr std::array<SettingRow, 8> SETTING_TABLE = {
    DURATION_SETTING,    FREQ_FROM_SETTING, FREQ_TO_SETTING,       SEGMENT_COUNT_SETTING,
    MIN_SEGMENT_SETTING, ENVELOPE_SETTING,  CHORUS_AMOUNT_SETTING, WOBBLE_RATE_SETTING,
};

// The effect switches, 0 (off) or 1 (the effect may be applied to segments).
inline constexpr SettingRow DISTORT_SETTING{"distort", 0, 1, &GeneratorSettings::distortOn,
                                            "distortOn"};
inline constexpr SettingRow FILTER_SETTING{"filter", 0, 1, &GeneratorSettings::filterOn,
                                           "filterOn"};
inline constexpr SettingRow METALLIC_SETTING{"metallic", 0, 1, &GeneratorSettings::metallicOn,
                                             "metallicOn"};
inline constexpr SettingRow CHORUS_SETTING{"chorus", 0, 1, &GeneratorSettings::chorusOn,
                                           "chorusOn"};
inline constexpr SettingRow WOBBLE_SETTING{"wobble", 0, 1, &GeneratorSettings::wobbleOn,
                                           "wobbleOn"};

// Every field of GeneratorSettings, in the order timings and voice files list them.
inline constexpr std::array<SettingRow, 13> FILE_SETTING_ORDER = {
    DURATION_SETTING,    FREQ_FROM_SETTING, FREQ_TO_SETTING, SEGMENT_COUNT_SETTING,
    MIN_SEGMENT_SETTING, ENVELOPE_SETTING,  DISTORT_SETTING, FILTER_SETTING,
    METALLIC_SETTING,    CHORUS_SETTING,    WOBBLE_SETTING,  CHORUS_AMOUNT_SETTING,
    WOBBLE_RATE_SETTING,
};

} // namespace yammle
