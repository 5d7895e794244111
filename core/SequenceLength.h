// The sequence's length, durationMs with totalSamples: its conversions and the only operations
// that change it.
#pragma once

#include "core/AppState.h"
#include "core/GeneratorSettings.h"
#include "core/ProgramState.h"

#include <cstdint>

namespace yammle {

// ms × 44100 / 1000 in double precision, truncated toward zero (205 ms → 9040).
[[nodiscard]] int32_t samplesForDuration(int32_t ms);

// The reverse, for a planner-shortened or loaded sequence: trunc(totalSamples × 1000 / 44100).
[[nodiscard]] int32_t durationForSamples(int32_t totalSamples);

// A length chosen as a duration (the Duration slider, unticking Repeat): durationMs and
// totalSamples = samplesForDuration(durationMs).
void setLengthFromDuration(GeneratorSettings& settings, AppState& state, int32_t durationMs);

// A length given in samples (a shortened planning): totalSamples and
// durationMs = durationForSamples(totalSamples).
void setLengthFromSamples(GeneratorSettings& settings, AppState& state, int32_t totalSamples);

// The program's state right after start-up, with these settings in place of the start values.
void startFresh(ProgramState& state, const GeneratorSettings& settings);

// Takes over a loaded sequence of totalSamples samples (buffer holds one more, the trailing
// element) as Open leaves it: its length in samples and whole milliseconds, Repeat mode, and
// playback from the first sample. buffer receives the previous sequence.
void adoptLoadedSequence(ProgramState& state, SequenceBuffer& buffer, int32_t totalSamples);

} // namespace yammle
