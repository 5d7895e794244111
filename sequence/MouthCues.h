// Mouth cues for a spoken line: which mouth shape to show from which sample on, for lip sync.
#pragma once

#include "sequence/SpokenLine.h"

#include <cstdint>
#include <vector>

namespace yammle {

// Shapes in the common lip-sync letters: A closed lips (m, b, p), B teeth apart (most
// consonants, ee), C open, D wide open, E rounded, F puckered, G teeth on the lower lip
// (f, v), H tongue raised (l), X at rest (gaps and pauses).
struct MouthCue {
    int32_t firstSample = 0;
    int32_t endSample = 0; // one past the cue's last sample
    char shape = 'X';
};

// Cues that cover samples 0 to totalSamples without gap or overlap, each at least
// CUE_STEP_SAMPLES long apart from the last one, their boundaries on multiples of
// CUE_STEP_SAMPLES (a hundredth of a second), neighbours never the same shape. A syllable
// opens the mouth where it sounds (SpokenUnit's sound span): its consonant's shape for the first
// part (at most ONSET_SAMPLES), then its vowel's; where the line is silent the mouth rests (X).
inline constexpr int32_t CUE_STEP_SAMPLES = 441;
inline constexpr int32_t ONSET_SAMPLES = 2646;
[[nodiscard]] std::vector<MouthCue> mouthCues(const std::vector<SpokenUnit>& units,
                                              int32_t totalSamples);

} // namespace yammle
