// The ten vowel presets and the per-segment choice of preset, change point and glide steps.
#pragma once

#include "core/RandomSource.h"
#include "synth/FormantState.h"

#include <cstdint>

namespace yammle {

// Samples between two glide steps of the formants.
inline constexpr int32_t GLIDE_STEP_SAMPLES = 220;

// Rewrites every field of formants for a segment of length n: draws the change point
// (20 to 80 percent of n) and then the preset, and sizes the steps so that the formants have
// moved by the preset's offsets after the last glide step at or before the change point.
void chooseVowelPreset(int32_t n, FormantState& formants, RandomSource& random);

// The same for a given preset (1 to 10): draws only the change point.
void chooseChangePoint(int32_t n, int32_t presetNumber, FormantState& formants,
                       RandomSource& random);

} // namespace yammle
