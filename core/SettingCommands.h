// The setting commands: one operation per control whose value the user changes.
#pragma once

#include "core/AppState.h"
#include "core/GeneratorSettings.h"

#include <cstdint>

namespace yammle {

// Ignored in Repeat mode; otherwise sets durationMs and totalSamples.
void setDuration(GeneratorSettings& settings, AppState& state, int32_t value);

// Both keep freqFromHz <= freqToHz and return the value the slider must show.
[[nodiscard]] int32_t setFreqFrom(GeneratorSettings& settings, int32_t value);
[[nodiscard]] int32_t setFreqTo(GeneratorSettings& settings, int32_t value);

void setSegmentCount(GeneratorSettings& settings, int32_t value);
void setMinSegmentPercent(GeneratorSettings& settings, int32_t value);
void setEnvelopeWidth(GeneratorSettings& settings, int32_t value);
void setChorusAmount(GeneratorSettings& settings, int32_t value);
void setWobbleRate(GeneratorSettings& settings, int32_t value);
void setEffect(GeneratorSettings& settings, EffectKind effect, int32_t ticked);

// Returns the state the Repeat box must show (1 ticked, 0 unticked). Refused (0) before
// anything was played; unticking takes the duration from the slider's value.
[[nodiscard]] int32_t setRepeat(GeneratorSettings& settings, AppState& state, int32_t ticked,
                                int32_t durationSliderValue);

} // namespace yammle
