// The clock of a line read in blips: one slot per character at the reader's rate, the blip
// sounding in the first part of its slot.
#pragma once

#include "sequence/LineSettings.h"
#include "sequence/LineText.h"

#include <cstdint>

namespace yammle {

// A blip sounds for whole steps of the mouth cues' grid, at most this many (50 ms) and at most
// BLIP_SOUND_SHARE of its slot, and the next blip starts at least a step after it ends, so that
// every blip is heard apart and the mouth closes between them.
inline constexpr int32_t BLIP_STEPS_MAX = 5;
inline constexpr double BLIP_SOUND_SHARE = 0.6;

// The samples of one character's slot of the unit: its {cps} tag's rate, otherwise the line's
// blip rate times its speed, within BLIP_RATE_LOW to BLIP_RATE_HIGH: a slot of at least two
// steps, so that every blip fits in its own.
[[nodiscard]] int32_t blipSlotSamples(const LineUnit& unit, const LineSettings& line);

// Where a blip sounds in its slot: from the first step of the grid in the slot, for length
// samples (a whole number of steps, at least one).
struct BlipSound {
    int32_t first = 0; // relative to the slot's first sample
    int32_t length = 0;
};
[[nodiscard]] BlipSound blipSound(int32_t slotFirstSample, int32_t slotSamples);

} // namespace yammle
