// Rendering drawn segments in the order that is fastest: voices and filters side by side.
#pragma once

#include "synth/SegmentSynthesizer.h"
#include "synth/WaveTables.h"

#include <vector>

namespace yammle {

// Renders every job's segment, its whole chain, into its samples: the same samples as each
// rendered alone. Rendering draws nothing, so the order is free: longest first, a group at a
// time, the voices of a group side by side in lanes where that is faster, each group finished
// while it is fresh in the cache, and segments with a Filter filtered several at once (a filter's
// samples each wait for the one before, so filters side by side cost little more than one).
// Sorts jobs. Allocates nothing once prepareToRender has given the tables room for the longest.
void renderSegments(std::vector<SegmentJob>& jobs, WaveTables& tables);

// Gives tables that keep nothing room for rendering segments of up to longestSamples samples.
void prepareToRender(WaveTables& tables, size_t longestSamples);

} // namespace yammle
