// The events of a spoken line: character reveals, syllables, pauses and mouth cues.
#pragma once

#include "capi/RenderedSound.h"
#include "sequence/SpokenLine.h"

#include <cstddef>
#include <string>
#include <vector>

namespace yammle::capi {

// The effects that ran, as YAMMLE_EFFECT_* bits.
uint32_t effectBits(const AppliedEffects& effects);

// codePoints: the text spoken; byteOffset: where it starts in the caller's bytes (after a
// byte-order mark that was dropped). Frames are at the sound's output rate.
std::vector<yammle_event> lineEvents(const std::vector<SpokenUnit>& spoken,
                                     std::u32string_view codePoints, size_t byteOffset,
                                     int32_t totalSamples, const RenderedSound& sound);

} // namespace yammle::capi
