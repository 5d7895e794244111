// The chain that finishes a synthesised segment: gated effects, normalisation, envelope.
#pragma once

#include "core/GeneratorSettings.h"
#include "core/RandomSource.h"
#include "synth/SegmentReport.h"

#include <span>

namespace yammle {

// Runs, in this order: Wobble and Chorus (each if allowed and its 1-in-4 gate opens),
// normalisation, Metallic (1 in 4), Filter and Distort (1 in 3 each), the envelope and a final
// normalisation. A gate is drawn only for an effect the settings allow, so a disallowed
// effect consumes no draw. Returns which effects ran.
AppliedEffects runEffectChain(std::span<double> samples, const GeneratorSettings& settings,
                              RandomSource& random);

} // namespace yammle
