// What a syllable's tags change: its length, its note and its loudness.
#pragma once

#include "sequence/LineText.h"

#include <cstdint>

namespace yammle {

struct LineSettings;

// An emphasised syllable is this many notes higher, this much longer and this much louder.
inline constexpr int32_t EMPHASIS_NOTES = 2;
inline constexpr double EMPHASIS_LENGTH = 1.2;
inline constexpr double EMPHASIS_GAIN_DB = 2.0;

struct StyledSyllable {
    int32_t noteIndex = 0; // in NOTE_TABLE
    int32_t length = 0;    // samples
    double gain = 1.0;     // the factor its samples take
};

// The syllable as its style asks, from the note and length percent drawn for it and the length
// the voice's rate gives. A syllable without a style keeps its note and length exactly.
// rate: {rate} or the voice's, times the speed, within SYLLABLE_RATE_LOW to HIGH; {cps}: the
// time its characters take; pitch: the note nearest the note moved by that many semitones.
[[nodiscard]] StyledSyllable styleSyllable(const LineUnit& unit, StyledSyllable drawn,
                                           int32_t lengthPercent, const LineSettings& line);

} // namespace yammle
