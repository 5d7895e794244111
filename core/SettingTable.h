// The one table of the generator's whole-number settings: name, range, start value and field,
// from which the window's sliders and the renderer's options are both built.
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
};

// The start value of a setting: what a fresh GeneratorSettings holds.
[[nodiscard]] constexpr int32_t startValueOf(const SettingRow& row) {
    return GeneratorSettings{}.*row.field;
}

inline constexpr SettingRow DURATION_SETTING{"duration", 200, 8000, &GeneratorSettings::durationMs};
inline constexpr SettingRow FREQ_FROM_SETTING{"freq-from", 30, 750, &GeneratorSettings::freqFromHz};
inline constexpr SettingRow FREQ_TO_SETTING{"freq-to", 30, 750, &GeneratorSettings::freqToHz};
inline constexpr SettingRow SEGMENT_COUNT_SETTING{"segments", 0, 100,
                                                  &GeneratorSettings::segmentCountSetting};
inline constexpr SettingRow MIN_SEGMENT_SETTING{"min-segment", 14, 65,
                                                &GeneratorSettings::minSegmentPercent};
inline constexpr SettingRow ENVELOPE_SETTING{"envelope", 3, 65, &GeneratorSettings::envelopeWidth};
inline constexpr SettingRow CHORUS_AMOUNT_SETTING{"chorus-amount", 10, 90,
                                                  &GeneratorSettings::chorusAmount};
inline constexpr SettingRow WOBBLE_RATE_SETTING{"wobble-rate", 10, 80,
                                                &GeneratorSettings::wobbleRate};

inline constexpr std::array<SettingRow, 8> SETTING_TABLE = {
    DURATION_SETTING,    FREQ_FROM_SETTING, FREQ_TO_SETTING,       SEGMENT_COUNT_SETTING,
    MIN_SEGMENT_SETTING, ENVELOPE_SETTING,  CHORUS_AMOUNT_SETTING, WOBBLE_RATE_SETTING,
};

} // namespace yammle
